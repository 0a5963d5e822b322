// Rewriting a file so that neither a failure nor a crash at any point loses
// it. The new contents go to a temporary file beside the old one (NAME.$$$),
// made afresh and written out to the disk before anything else happens;
// then the old file steps aside as the backup NAME.$$B, the new one takes
// its name, and the backup goes. DOS renames only onto a name that is free,
// hence the backup instead of one rename over the old file. Both names are
// the rewrite's own: a user's NAME.BAK or other copy is never touched.
//
// Stopped at any step, the folder holds the old file, or the new one, or
// (between the two renames) no NAME but a complete NAME.$$$ and NAME.$$B:
// recover_replaced_file, run when a program or driver starts, then puts
// one of them back under the file's name.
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
  kNotRenamed,     // the old file is in the backup and the new contents are in the temporary file
};

// Room for a path and the extension a temporary or backup name may add to it.
inline constexpr std::size_t kTemporaryPathExtra = 4;

// The name of the temporary file for `path`: the same folder and base name
// with the extension "$$$" ("$$1" when the file's own extension is "$$$", so
// that the two never meet). Written to `out` and cut to its size; returns
// the part of `out` written.
std::string_view temporary_path(std::string_view path, std::span<char> out);

// The name the old file has while the new one takes its place: extension
// "$$B" ("$$C" when the file's own extension is "$$B").
std::string_view backup_path(std::string_view path, std::span<char> out);

// Puts `bytes` in place of the file at `path`, through the file `temporary`
// and the backup name. A file that is not there yet is simply made.
ReplaceOutcome replace_file(Machine& m, std::string_view path, std::string_view temporary,
                            std::span<const uint8_t> bytes);

enum class RecoverOutcome {
  kNotNeeded,       // the file is there (or cannot be looked at): nothing done
  kNothingToTake,   // the file is missing and no complete copy lies beside it
  kFromTemporary,   // the new contents of a rewrite cut short took the name
  kFromBackup,      // the old contents took their name back
  kCannotRename,    // a complete copy is there but DOS refused the rename
  kStaleTemporary,  // the file is missing beside only a temporary file: left by a save that failed, it stays
};

// At start-up: when `path` is missing beside a complete copy left by a
// rewrite cut short (at least `complete_bytes` long: both files using this
// are read for a fixed number of bytes), renames that copy to `path`. The
// temporary file is taken only beside the backup, as a rewrite stopped
// between its renames leaves them: alone, it is the new copy of a save that
// could not replace the file, older than the user's deleting the file since.
// When `path` is there, a backup beside it is what a finished rewrite did
// not get to remove, and goes.
RecoverOutcome recover_replaced_file(Machine& m, std::string_view path, uint32_t complete_bytes);

}  // namespace pc
