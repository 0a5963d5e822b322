#include "host/pc/dos/dos_entries.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <stdio.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <optional>
#include <system_error>

#include "host/pc/dos/dos_host_files.h"
#include "host/pc/dos/dos_paths.h"
#include "host/pc/dos/kept_old_name.h"

namespace host {

namespace fs = std::filesystem;

namespace {

// The file an existing DOS name denotes, or the DOS error for it.
DosError existing_file(const DosPath& path) {
  if (!path.is_ok()) return path.error;
  if (!path.exists) return DosError::kFileNotFound;
  std::error_code ec;
  if (!fs::is_regular_file(fs::status(path.target, ec))) return DosError::kAccessDenied;
  return DosError::kNone;
}

// Whether two entries are links of one file.
bool same_file(const fs::path& a, const fs::path& b) {
  struct stat sa {}, sb {};
  return ::lstat(a.c_str(), &sa) == 0 && ::lstat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
         sa.st_ino == sb.st_ino;
}

}  // namespace

DosError dos_delete(const fs::path& drive_c, std::string_view name) {
  const DosPath path = resolve_dos_path(drive_c, name);
  if (const DosError e = existing_file(path); e != DosError::kNone) return e;
  // A host link is an entry of its own: deleting it leaves its target.
  if (host_read_only(path.target) || host_read_only(path.entry.parent_path())) return DosError::kAccessDenied;
  if (::unlink(path.entry.c_str()) != 0) return dos_error_from_errno(errno);
  return DosError::kNone;
}

DosError dos_rename(const fs::path& drive_c, std::string_view from, std::string_view to, KeptOldName& kept) {
  // A name the previous call took away, and only kept on the host for a
  // reader outside (kept_old_name.h), is free to DOS. A rename onto it
  // replaces it; any other rename lets it go first.
  DosPath new_path = resolve_dos_path(drive_c, to);
  const bool onto_kept = new_path.is_ok() && new_path.exists && kept.is(new_path.entry);
  if (!onto_kept) {
    kept.drop();
    new_path = resolve_dos_path(drive_c, to);
  }
  const DosPath old_path = resolve_dos_path(drive_c, from);
  if (const DosError e = existing_file(old_path); e != DosError::kNone) return e;
  if (kept.is(old_path.entry)) return DosError::kFileNotFound;
  if (!new_path.is_ok()) return new_path.error;

  fs::path destination = new_path.entry;
  const bool case_only = new_path.exists && !onto_kept;
  if (case_only) {
    if (new_path.entry != old_path.entry) return DosError::kAccessDenied;
    destination = new_path.entry.parent_path() / new_path.spelled;  // a change of case only
  }
  if (host_read_only(old_path.entry.parent_path()) || host_read_only(destination.parent_path())) {
    return DosError::kAccessDenied;
  }
  int result = 0;
  if (onto_kept) {
    // In one step: a reader finds the kept file or this one, never none.
    // The same file under both names (the old file going back) is left
    // alone by rename(2); its other name just goes.
    result = same_file(old_path.entry, destination) ? ::unlink(old_path.entry.c_str())
                                                    : ::rename(old_path.entry.c_str(), destination.c_str());
    if (result == 0) kept.replaced();
  } else if (!case_only && !kept.made_here(old_path.entry) && add_name(old_path.entry, destination)) {
    kept.keep(old_path.entry);
  } else {
    // RENAME_NOREPLACE: an entry that appears meanwhile is not overwritten.
    result = ::renameat2(AT_FDCWD, old_path.entry.c_str(), AT_FDCWD, destination.c_str(), RENAME_NOREPLACE);
    if (result != 0 && errno == EINVAL) {
      // A host file system without that flag: check, then rename.
      std::error_code ec;
      if (fs::symlink_status(destination, ec).type() != fs::file_type::not_found) return DosError::kAccessDenied;
      result = ::rename(old_path.entry.c_str(), destination.c_str());
    }
  }
  if (result != 0) return dos_error_from_errno(errno, DosError::kPathNotFound);
  kept.moved(old_path.entry);
  sync_folder(destination.parent_path());
  if (old_path.entry.parent_path() != destination.parent_path()) sync_folder(old_path.entry.parent_path());
  return DosError::kNone;
}

DosResult dos_get_attributes(const fs::path& drive_c, std::string_view name) {
  const DosPath path = resolve_dos_path(drive_c, name);
  if (!path.is_ok()) return DosResult::fail(path.error);
  if (!path.exists) return DosResult::fail(DosError::kFileNotFound);
  std::error_code ec;
  const auto status = fs::status(path.target, ec);
  if (ec) return DosResult::fail(DosError::kFileNotFound);
  if (status.type() == fs::file_type::directory) return DosResult::ok(kDosDirectory);
  if (status.type() != fs::file_type::regular) return DosResult::fail(DosError::kAccessDenied);
  return DosResult::ok(kDosArchive | (host_read_only(path.target) ? kDosReadOnly : 0));
}

DosError dos_set_attributes(const fs::path& drive_c, std::string_view name, uint16_t attributes) {
  if (attributes & (kDosVolume | kDosDirectory)) return DosError::kAccessDenied;
  const DosPath path = resolve_dos_path(drive_c, name);
  if (const DosError e = existing_file(path); e != DosError::kNone) return e;
  std::error_code ec;
  if (attributes & kDosReadOnly) {
    fs::permissions(path.target, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove, ec);
  } else {
    fs::permissions(path.target, fs::perms::owner_write, fs::perm_options::add, ec);
  }
  if (ec) return dos_error_from_errno(ec.value());
  return DosError::kNone;
}

namespace {

// Where a link that leads nowhere would lead: its target followed through
// any further links, when that lies in an existing folder inside `root`.
// (A rewrite through the link stopped while the file was away leaves it so.)
std::optional<fs::path> missing_target(const fs::path& root, const fs::path& link) {
  std::error_code ec;
  fs::path at = link;
  for (int hops = 0; hops < 8 && fs::is_symlink(fs::symlink_status(at, ec)); ++hops) {
    const fs::path next = fs::read_symlink(at, ec);
    if (ec) return std::nullopt;
    at = next.is_absolute() ? next : at.parent_path() / next;
  }
  if (fs::exists(fs::symlink_status(at, ec))) return std::nullopt;  // not missing: refused for another reason
  const fs::path folder = fs::canonical(at.parent_path(), ec);
  if (ec) return std::nullopt;
  const fs::path target = folder / at.filename();
  auto [r, p] = std::mismatch(root.begin(), root.end(), target.begin(), target.end());
  if (r != root.end() || p == target.end()) return std::nullopt;
  return target;
}

}  // namespace

DosError dos_true_name(const fs::path& drive_c, std::string_view name, std::string& out) {
  const DosPath path = resolve_dos_path(drive_c, name);
  std::error_code ec;
  const fs::path root = fs::canonical(drive_c, ec);
  if (ec) return DosError::kPathNotFound;
  fs::path target = path.target;
  if (!path.is_ok()) {
    const std::optional<fs::path> missing =
        path.refused_link.empty() ? std::nullopt : missing_target(root, path.refused_link);
    if (!missing) return path.error;
    target = *missing;
  }
  std::string full = "C:";
  for (const fs::path& part : target.lexically_relative(root)) {
    if (part == "..") return DosError::kPathNotFound;
    full += '\\' + part.string();
  }
  if (full.size() == 2) full += '\\';
  // The name must lead back to the same file.
  const DosPath again = resolve_dos_path(drive_c, full);
  if (full.size() > kMaxTrueName || !again.is_ok() || again.target != target) return DosError::kPathNotFound;
  out = full;
  return DosError::kNone;
}

}  // namespace host
