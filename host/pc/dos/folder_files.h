// Host access to the files of the data folder (drive C:) under the one rule
// the emulated DOS keeps: names resolve as DOS names do (dos_paths.h), no
// link is followed out of the folder, only regular files are opened, and
// an open never blocks (a FIFO is seen for what it is and refused). The
// simulated driver, the glyph install and the script runner reach the
// folder through these calls or through the emulated DOS itself.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

#include "host/pc/dos/dos_errors.h"

namespace host {

// Opens a regular file and nothing else: O_NOFOLLOW keeps a link put in
// place after the path was checked from being followed, O_NONBLOCK keeps a
// FIFO from blocking the open before it is seen for what it is. Returns the
// descriptor (blocking again), or -1 with `error` set.
int open_regular_file(const std::filesystem::path& path, int flags, mode_t create_mode, DosError& error);

// Why the entry `dos_name` of `drive_c` cannot be used as a file, in words
// for a message ("is a FIFO", "is a link that leads out of the data
// folder"...); empty when nothing is wrong with it or it is missing.
std::string refusal_reason(const std::filesystem::path& drive_c, std::string_view dos_name);

struct FolderRead {
  std::vector<uint8_t> bytes;   // at most the bytes asked for
  uintmax_t file_size = 0;      // the whole file's length
};

// Up to `count` bytes from `offset` of the file `dos_name`. Nothing, with
// `why` naming the file and what is wrong, when it is missing or refused.
std::optional<FolderRead> read_folder_file(const std::filesystem::path& drive_c, std::string_view dos_name,
                                           uintmax_t offset, size_t count, std::string& why);

}  // namespace host
