// DOS path names to host paths inside the one folder that is drive C:.
//
// A DOS path is an optional "C:" prefix and components separated by '\' or
// '/'; the current directory is always the root. Components are matched
// case-insensitively against the host folder's entries, "." and ".." are
// resolved lexically, and nothing that resolves can lie outside the folder:
// other drives, ".." past the root, device names, names with characters DOS
// refuses and host links that lead out of the folder are all refused.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "host/pc/dos/dos_errors.h"

namespace host {

struct DosPath {
  DosError error = DosError::kNone;
  // The directory entry the name denotes: the real host folder plus the
  // entry's host name when it exists, or the name as the program spelled it
  // when it does not (that is the name a new file gets).
  std::filesystem::path entry;
  // Where the entry leads: `entry` itself, or the target of a host link
  // (always inside the folder). Files are opened through this path.
  std::filesystem::path target;
  // The last component as the program spelled it (for a rename that only
  // changes the case of a name).
  std::string spelled;
  bool exists = false;
  // The host link that was refused because it leads out of the folder or
  // nowhere, for messages that say so.
  std::filesystem::path refused_link;

  bool is_ok() const { return error == DosError::kNone; }
};

// `dos_path` is the name without its terminating NUL.
DosPath resolve_dos_path(const std::filesystem::path& drive_c, std::string_view dos_path);

// DOS names are compared in capitals; bytes from 80h up stay as they are.
std::string dos_upper(std::string_view name);
bool same_ignoring_case(std::string_view a, std::string_view b);

}  // namespace host
