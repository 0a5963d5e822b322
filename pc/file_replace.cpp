#include "pc/file_replace.h"

#include <array>

#include "pc/dos_calls.h"

namespace pc {

namespace {

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c; }

bool same_letters(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (lower(a[i]) != lower(b[i])) return false;
  return true;
}

// `path` with its extension replaced by `extension`, or by `instead` when
// the path has that extension already.
std::string_view with_extension(std::string_view path, std::string_view extension, std::string_view instead,
                                std::span<char> out) {
  const std::size_t folder_end = path.find_last_of("\\/:") + 1;  // 0 when there is no folder
  std::string_view name = path.substr(folder_end);
  std::string_view own;
  if (const std::size_t dot = name.rfind('.'); dot != std::string_view::npos) {
    own = name.substr(dot + 1);
    name = name.substr(0, dot);
  }
  std::size_t size = 0;
  const auto append = [&](std::string_view text) {
    for (char c : text)
      if (size < out.size()) out[size++] = c;
  };
  append(path.substr(0, folder_end));
  append(name);
  append(".");
  append(same_letters(own, extension) ? instead : extension);
  return std::string_view(out.data(), size);
}

using PathBuffer = std::array<char, kMaxDosPath + kTemporaryPathExtra + 1>;

bool exists(Machine& m, std::string_view path) {
  const DosResult opened = dos_open(m, path, kOpenRead);
  if (opened.ok()) dos_close(m, static_cast<uint16_t>(opened.value));
  return opened.ok();
}

// A copy is complete when it opens and holds at least the bytes the file
// has (a longer file is read for its start, so its backup counts too).
bool complete(Machine& m, std::string_view path, uint32_t bytes) {
  const DosResult opened = dos_open(m, path, kOpenRead);
  if (!opened.ok()) return false;
  const auto handle = static_cast<uint16_t>(opened.value);
  const DosResult end = dos_seek(m, handle, 0, kSeekFromEnd);
  dos_close(m, handle);
  return end.ok() && end.value >= bytes;
}

// The file `path` denotes, by its full name: where a name is an alias of
// another (a link in the host's folder), the rewrite replaces the file it
// leads to and leaves the alias. `path` itself where DOS cannot tell.
std::string_view true_name(Machine& m, std::string_view path, PathBuffer& out) {
  const DosResult named = dos_true_name(m, path, out);
  if (!named.ok() || named.value == 0) return path;
  return std::string_view(out.data(), named.value);
}

// The temporary file, made afresh: an entry already at its name (what an
// earlier rewrite left, or a link planted there to a file elsewhere) is
// taken away rather than opened, so the new bytes go to no other file.
DosResult create_fresh(Machine& m, std::string_view temporary) {
  const DosResult created = dos_create_new(m, temporary);
  if (created.ok() || created.error != kDosFileExists) return created;
  if (!dos_delete(m, temporary).ok()) return created;
  return dos_create_new(m, temporary);
}

}  // namespace

std::string_view temporary_path(std::string_view path, std::span<char> out) {
  return with_extension(path, "$$$", "$$1", out);
}

std::string_view backup_path(std::string_view path, std::span<char> out) {
  return with_extension(path, "$$B", "$$C", out);
}

ReplaceOutcome replace_file(Machine& m, std::string_view given_path, std::string_view temporary,
                            std::span<const uint8_t> bytes) {
  PathBuffer path_name{};
  const std::string_view path = true_name(m, given_path, path_name);
  const DosResult created = create_fresh(m, temporary);
  if (!created.ok()) return ReplaceOutcome::kCannotCreate;
  const auto handle = static_cast<uint16_t>(created.value);

  const DosResult written = dos_write(m, handle, bytes);
  // On the disk before any name changes, so that a crash after the renames
  // finds the new contents whole.
  if (written.ok()) dos_commit(m, handle);
  const DosResult closed = dos_close(m, handle);
  ReplaceOutcome outcome = ReplaceOutcome::kReplaced;
  if (!written.ok())
    outcome = ReplaceOutcome::kCannotWrite;
  else if (written.value != bytes.size())
    outcome = ReplaceOutcome::kDiskFull;
  else if (!closed.ok())
    outcome = ReplaceOutcome::kCannotClose;
  if (outcome != ReplaceOutcome::kReplaced) {
    // The old file has not been touched yet; take the partial copy away.
    dos_delete(m, temporary);
    return outcome;
  }

  PathBuffer backup_name{};
  const std::string_view backup = backup_path(path, backup_name);
  // A backup left by an earlier rewrite is older than the file itself; it
  // goes first, so that a failure below leaves no old backup beside a new
  // temporary file (the state a start would take for a rewrite cut short).
  dos_delete(m, backup);
  const bool had_old = exists(m, path);
  if (had_old) {
    // DOS renames a read-only file as readily as any; the mark still says
    // the file is not to be replaced.
    const DosResult attributes = dos_attributes(m, path);
    if (attributes.ok() && (attributes.value & kReadOnlyAttribute)) return ReplaceOutcome::kOldFileStays;
    if (!dos_rename(m, path, backup).ok()) return ReplaceOutcome::kOldFileStays;
  }
  if (!dos_rename(m, temporary, path).ok()) {
    // The old file takes its name back; the new contents stay in the
    // temporary file.
    if (!had_old || dos_rename(m, backup, path).ok()) return ReplaceOutcome::kOldFileStays;
    return ReplaceOutcome::kNotRenamed;
  }
  if (had_old) dos_delete(m, backup);
  return ReplaceOutcome::kReplaced;
}

RecoverOutcome recover_replaced_file(Machine& m, std::string_view path, uint32_t complete_bytes) {
  // As replace_file names them: the temporary file beside the name the
  // program uses, the backup beside the file that name leads to.
  PathBuffer file_name{};
  const std::string_view file = true_name(m, path, file_name);
  PathBuffer temporary_name{};
  PathBuffer backup_name{};
  const std::string_view temporary = temporary_path(path, temporary_name);
  const std::string_view backup = backup_path(file, backup_name);
  const DosResult opened = dos_open(m, file, kOpenRead);
  if (opened.ok()) {
    dos_close(m, static_cast<uint16_t>(opened.value));
    dos_delete(m, backup);
    return RecoverOutcome::kNotNeeded;
  }
  // Only a file that is simply not there is taken back; one that is there
  // but refused (a link out of the folder, a device) stays as it is.
  if (opened.error != kDosFileNotFound) return RecoverOutcome::kNotNeeded;

  const bool has_backup = exists(m, backup);
  const bool whole_temporary = complete(m, temporary, complete_bytes);
  const bool from_temporary = whole_temporary && has_backup;
  if (!from_temporary && !(has_backup && complete(m, backup, complete_bytes)))
    return whole_temporary ? RecoverOutcome::kStaleTemporary : RecoverOutcome::kNothingToTake;
  if (!dos_rename(m, from_temporary ? temporary : backup, file).ok()) return RecoverOutcome::kCannotRename;
  // The other copy is older than the one now in place.
  if (from_temporary) dos_delete(m, backup);
  return from_temporary ? RecoverOutcome::kFromTemporary : RecoverOutcome::kFromBackup;
}

}  // namespace pc
