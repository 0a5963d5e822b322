// Rewriting a file so that a failure never leaves half of it: the new
// contents go to a temporary file beside the old one, and only once that is
// complete and closed does it take the old file's place (DOS delete, then
// rename: DOS renames only onto a name that is free). Any failure before the
// delete leaves the old file as it was and removes the temporary one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "pc/machine.h"

namespace pc {

enum class ReplaceOutcome {
  kReplaced,
  kCannotCreate,   // the temporary file could not be made; nothing changed
  kCannotWrite,    // DOS refused the write; the old file stays
  kDiskFull,       // fewer bytes written than asked; the old file stays
  kCannotClose,    // the old file stays
  kOldFileStays,   // the old file could not be taken away: it is unchanged, the new contents are in the temporary file
  kNotRenamed,     // the old file is gone and the new contents are in the temporary file
};

// Room for a path and the extension a temporary name may add to it.
inline constexpr std::size_t kTemporaryPathExtra = 4;

// The name of the temporary file for `path`: the same folder and base name
// with the extension "$$$" ("$$1" when the file's own extension is "$$$", so
// that the two never meet). Written to `out` and cut to its size; returns
// the part of `out` written.
std::string_view temporary_path(std::string_view path, std::span<char> out);

// Puts `bytes` in place of the file at `path`, through the file `temporary`.
// A file that is not there yet is simply made.
ReplaceOutcome replace_file(Machine& m, std::string_view path, std::string_view temporary,
                            std::span<const uint8_t> bytes);

}  // namespace pc
