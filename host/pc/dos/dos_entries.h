// The calls on directory entries by name: delete, rename, and the file
// attributes. Only files are handled; folders are refused (access denied).
#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>

#include "host/pc/dos/dos_errors.h"

namespace host {

class KeptOldName;

inline constexpr uint16_t kDosReadOnly = 0x01;
inline constexpr uint16_t kDosVolume = 0x08;
inline constexpr uint16_t kDosDirectory = 0x10;
inline constexpr uint16_t kDosArchive = 0x20;
// Longest name AH=60h hands back, without its terminating 0.
inline constexpr size_t kMaxTrueName = 127;

DosError dos_delete(const std::filesystem::path& drive_c, std::string_view name);

// Refused when `to` names another existing entry; a rename that changes only
// the case of a name is allowed. Files may move between folders. On the
// host the old name stays in `kept` until the next call (kept_old_name.h).
DosError dos_rename(const std::filesystem::path& drive_c, std::string_view from, std::string_view to,
                    KeptOldName& kept);

// Value: attributes. A file has the archive bit and, when the host may not
// write it, the read-only bit; a folder has the directory bit.
DosResult dos_get_attributes(const std::filesystem::path& drive_c, std::string_view name);

// Bit 0 of `attributes` makes the file read-only or writable again; the
// hidden, system and archive bits have no host meaning and are ignored.
DosError dos_set_attributes(const std::filesystem::path& drive_c, std::string_view name, uint16_t attributes);

// INT 21h AH=60h: the full name of the file `name` denotes, as "C:\..."
// with the host's spelling. A host link in the folder is an alias of the
// file it leads to, as a substituted drive is under DOS, so its true name
// is the target's: a rewrite through it then replaces that file and leaves
// the link. A link whose file is missing names where that file would be,
// when that is in the folder, so that a rewrite stopped while the file was
// away can put it back. Fails for what `name` cannot denote (a link out of
// the folder) and for a target DOS could not name.
DosError dos_true_name(const std::filesystem::path& drive_c, std::string_view name, std::string& out);

}  // namespace host
