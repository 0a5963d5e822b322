// The tool's exit statuses (also in its man page and --help).
#pragma once

namespace settings_tool {

inline constexpr int kStatusOk = 0;
inline constexpr int kStatusFilesDiffer = 1;  // diff only
inline constexpr int kStatusUsage = 2;        // bad command line, unknown field, refused value
inline constexpr int kStatusBadFile = 3;      // missing, unreadable, wrong size, or of the wrong kind
inline constexpr int kStatusNotWritten = 4;   // the new file could not be put in place
inline constexpr int kStatusInUse = 5;        // another program uses the file's folder: nothing written
inline constexpr int kStatusRecordRefused = 6;  // export: the row was never calibrated or its record cannot be right

}  // namespace settings_tool
