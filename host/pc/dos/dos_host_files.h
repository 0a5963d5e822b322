// How host file states look to DOS: errno values become DOS error codes and
// the host's write permission becomes the read-only attribute.
#pragma once

#include <filesystem>

#include "host/pc/dos/dos_errors.h"

namespace host {

// The DOS code for a failed host call; `missing` is what ENOENT means at
// that point (a file or a folder not found).
DosError dos_error_from_errno(int error, DosError missing = DosError::kFileNotFound);

// A file or folder is read-only to DOS when its owner may not write it, or
// when this process may not. The permission bits are looked at as well as
// access(2) so that the rule holds for a privileged user too.
bool host_read_only(const std::filesystem::path& path);

// Writes a folder's entries out to the disk, so that a rename in it is
// there after a crash; failures are ignored (some file systems cannot).
void sync_folder(const std::filesystem::path& folder);

}  // namespace host
