// How the calibration page names a row of the video-mode table (its own
// routines): the short " VGA 03h " of its option list and the line above it,
// " VESA BIOS Extension Mode #101 Graph 640x480 256 color ".
#pragma once

#include <string>

namespace settings_tool {

inline constexpr int kFirstRow = 1;
inline constexpr int kLastRow = 43;

// " " + kind + " " + mode number + "h ", e.g. " VBE 101h ".
std::string video_option_text(int row);
// " " + "Standard VGA Mode" or "VESA BIOS Extension Mode" + " #" + mode +
// " " + "Text CxR" or "Graph WxH" + " " + colours + " color ".
std::string video_mode_description(int row);
// Both, without their outer blanks: "VGA 03h, Standard VGA Mode #03 Text 80x25 16 color".
std::string video_row_text(int row);

}  // namespace settings_tool
