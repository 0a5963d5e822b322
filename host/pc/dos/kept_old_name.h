// A rename's old name, kept on the host until the next DOS call.
//
// The programs rewrite a file by renaming it to a backup name and the new
// copy to its name (pc/file_replace.h); DOS renames only onto a free name,
// so in between there is no file of that name. A tool outside the emulated
// DOS that reads the file then (a `cat`, a script watching the folder) would
// find it missing. So on the host a rename of a file to a free name gives
// the file its new name as a second link and leaves the old one in place;
// DOS no longer sees that name. The next call settles it: a rename of
// another file onto it replaces it in one step (rename(2)), so a reader finds
// the old file up to the moment the new one is there; any other call, and
// the end of the DOS, takes it away first, so the folder is again what DOS
// sees (a run stopped from outside leaves it: let_stay). A process killed in between leaves the old file under its name and
// the same file under the new one: the old file is what a start then finds.
//
// A file this DOS made itself and has not renamed yet (the rewrite's new
// copy) is its work in progress, which no reader outside looks for: it is
// renamed as it is, and its old name goes at once.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <set>

namespace host {

class KeptOldName {
 public:
  KeptOldName() = default;
  KeptOldName(const KeptOldName&) = delete;
  KeptOldName& operator=(const KeptOldName&) = delete;
  ~KeptOldName() { drop(); }

  // `entry` is kept: the file there now has another name too. A name kept
  // before is dropped first.
  void keep(const std::filesystem::path& entry);
  // Whether `entry` is the kept name, still the file it was.
  bool is(const std::filesystem::path& entry) const;
  // A rename has put another file in its place: nothing left to take away.
  void replaced() { kept_.reset(); }
  // Takes the kept name away, unless something else has been put there
  // meanwhile (that is left as it is).
  void drop();
  // A run stopped from outside: the kept name stays, as a killed process
  // leaves it, so the file keeps its name whatever step it was stopped at.
  void let_stay() { kept_.reset(); }

  // `entry`, missing before, was made by a create of this DOS.
  void made(const std::filesystem::path& entry) { made_.insert(entry); }
  bool made_here(const std::filesystem::path& entry) const { return made_.count(entry) != 0; }
  // The file at `entry` has another name now, or none.
  void moved(const std::filesystem::path& entry) { made_.erase(entry); }

 private:
  struct Kept {
    std::filesystem::path entry;
    dev_t device = 0;
    ino_t inode = 0;
  };
  std::optional<Kept> kept_;
  std::set<std::filesystem::path> made_;
};

// Gives the file at the entry `from` the second name `to`, which must be
// free: a hard link, or where the host's file system has none (a FAT
// volume), a copy of a regular file with its permissions. False, with
// nothing made at `to`, when neither can be done.
bool add_name(const std::filesystem::path& from, const std::filesystem::path& to);

// The copy add_name falls back on: the bytes and permissions of the regular
// file `from` in a new file `to` (never over an existing entry). False, with
// nothing left at `to`, on any failure.
bool copy_regular_file(const std::filesystem::path& from, const std::filesystem::path& to);

}  // namespace host
