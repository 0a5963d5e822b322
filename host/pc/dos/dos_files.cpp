/*
 * Keeps open files in a table indexed by DOS handle and carries out each call on the host
 * descriptor in that slot; a negative descriptor marks a free one. Opens and creates look for a
 * free handle first, then resolve and check the path, open the host file and give the descriptor
 * to adopt. A file opened for reading only may be held whole in memory with a position of its own.
 * The first create or write that gets past its checks ends that for all handles, and from then on
 * the descriptor's offset is the position.
 */
#include "host/pc/dos/dos_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>
#include <utility>

#include "host/pc/dos/dos_host_files.h"
#include "host/pc/dos/dos_paths.h"
#include "host/pc/dos/folder_files.h"

namespace host {

namespace fs = std::filesystem;

namespace {

constexpr uint16_t kReadOnlyAttribute = 0x01;
constexpr uint16_t kVolumeAttribute = 0x08;
constexpr uint16_t kDirectoryAttribute = 0x10;
constexpr uint32_t kLargestPosition = 0xFFFFFFFFu;

// What DOS says about an existing entry that is to be opened as a file.
DosError check_openable(const fs::path& target, bool for_writing) {
  std::error_code ec;
  const auto status = fs::status(target, ec);
  if (ec) return DosError::kFileNotFound;
  if (status.type() != fs::file_type::regular) return DosError::kAccessDenied;  // folders, FIFOs, devices
  if (for_writing && host_read_only(target)) return DosError::kAccessDenied;
  return DosError::kNone;
}

}  // namespace

DosFiles::DosFiles(fs::path drive_c) : drive_c_(std::move(drive_c)) {}

DosFiles::~DosFiles() { close_all(); }

// Gives the lowest free handle. 0 can stand for a full table because the search starts at
// kFirstFileHandle.
uint16_t DosFiles::free_handle() const {
  for (uint16_t h = kFirstFileHandle; h < kHandleCount; ++h) {
    if (files_[h].fd < 0) return h;
  }
  return 0;
}

// Takes over `fd`, which close later releases. The caller must have seen free_handle return
// nonzero: a full table is not checked for here.
DosResult DosFiles::adopt(int fd, uint8_t mode) {
  const uint16_t handle = free_handle();
  files_[handle] = OpenFile{};
  files_[handle].fd = fd;
  files_[handle].mode = mode;
  return DosResult::ok(handle);
}

// Leaves the file uncopied (its reads then go to the disk) when it is large
// or cannot be read whole now.
void DosFiles::copy_whole(OpenFile& f) {
  struct stat st {};
  if (::fstat(f.fd, &st) != 0 || st.st_size < 0 || static_cast<uint64_t>(st.st_size) > kCopiedFileBytes) return;
  std::vector<uint8_t> bytes(static_cast<size_t>(st.st_size));
  size_t done = 0;
  while (done < bytes.size()) {
    // pread leaves the descriptor's own offset alone, so a file that cannot be copied is still
    // read from its start.
    const ssize_t n = ::pread(f.fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) continue;
    // A failure, or an end of file before the expected size, gives up with `f` unchanged, so no
    // partial copy is ever served.
    if (n <= 0) return;
    done += static_cast<size_t>(n);
  }
  f.copy = std::move(bytes);
  f.position = 0;
  f.copied = true;
}

// Called before a create or write changes a file, since a reader holding a copy would go on seeing
// the old bytes. Reading from a copy does not move the descriptor: after 300 bytes it still stands
// at 0, so it is first set to 300 for the next read to go on from there.
void DosFiles::drop_copies() {
  for (OpenFile& f : files_) {
    if (!f.copied) continue;
    ::lseek(f.fd, static_cast<off_t>(f.position), SEEK_SET);
    f.copied = false;
    f.copy = {};
  }
}

DosFiles::OpenFile* DosFiles::file(uint16_t handle) {
  if (handle < kFirstFileHandle || handle >= kHandleCount || files_[handle].fd < 0) return nullptr;
  return &files_[handle];
}

bool DosFiles::is_open_file(uint16_t handle) const {
  return handle >= kFirstFileHandle && handle < kHandleCount && files_[handle].fd >= 0;
}

DosResult DosFiles::create(std::string_view dos_path, uint16_t attributes) {
  return make(dos_path, attributes, false);
}

DosResult DosFiles::create_new(std::string_view dos_path, uint16_t attributes) {
  return make(dos_path, attributes, true);
}

DosResult DosFiles::make(std::string_view dos_path, uint16_t attributes, bool only_new) {
  if (attributes & (kVolumeAttribute | kDirectoryAttribute)) return DosResult::fail(DosError::kAccessDenied);
  // A full table is found out before the file is touched: a create that
  // fails must not have emptied an existing file.
  if (free_handle() == 0) return DosResult::fail(DosError::kTooManyOpenFiles);
  const DosPath path = resolve_dos_path(drive_c_, dos_path);
  if (!path.is_ok()) return DosResult::fail(path.error);

  if (path.exists && only_new) return DosResult::fail(DosError::kFileExists);
  if (path.exists) {
    if (const DosError e = check_openable(path.target, true); e != DosError::kNone) return DosResult::fail(e);
  } else if (host_read_only(path.target.parent_path())) {
    return DosResult::fail(DosError::kAccessDenied);
  }

  // Must come before the open, because O_TRUNC empties an existing file at that moment.
  drop_copies();
  // The mode matters only when the open makes the file. A new read-only file can still be written
  // through the handle that created it.
  const mode_t mode = (attributes & kReadOnlyAttribute) ? 0444 : 0666;
  DosError error = DosError::kNone;
  // O_EXCL for a new file: an entry that appears after the look above (a
  // link planted meanwhile) is not opened through.
  const int flags = only_new ? O_RDWR | O_CREAT | O_EXCL : O_RDWR | O_CREAT | O_TRUNC;
  const int fd = open_regular_file(path.target, flags, mode, error);
  // With only_new, EEXIST means the entry appeared after the check above, and is reported just as
  // if it had been found there.
  if (fd < 0) return DosResult::fail(only_new && errno == EEXIST ? DosError::kFileExists : error);
  return adopt(fd, kReadWrite);
}

DosResult DosFiles::open(std::string_view dos_path, uint8_t mode) {
  // The low three bits choose the access and the higher ones are ignored: 0x42 gives 2, read and
  // write.
  const uint8_t access = mode & 0x07;
  if (access > kReadWrite) return DosResult::fail(DosError::kInvalidAccess);
  if (free_handle() == 0) return DosResult::fail(DosError::kTooManyOpenFiles);
  const DosPath path = resolve_dos_path(drive_c_, dos_path);
  if (!path.is_ok()) return DosResult::fail(path.error);
  if (!path.exists) {
    // A shown file is consulted only after the folder turned out to have no such entry, so a real
    // file hides it.
    const fs::path* shown = shown_read_only(dos_path);
    if (!shown) return DosResult::fail(DosError::kFileNotFound);
    if (access != kRead) return DosResult::fail(DosError::kAccessDenied);
    DosError error = DosError::kNone;
    const int fd = open_regular_file(*shown, O_RDONLY, 0, error);
    if (fd < 0) return DosResult::fail(DosError::kFileNotFound);  // gone since: as if it had never been shown
    return adopt(fd, kRead);
  }
  if (const DosError e = check_openable(path.target, access != kRead); e != DosError::kNone) {
    return DosResult::fail(e);
  }

  const int flags = access == kRead ? O_RDONLY : access == kWrite ? O_WRONLY : O_RDWR;
  DosError error = DosError::kNone;
  const int fd = open_regular_file(path.target, flags, 0, error);
  if (fd < 0) return DosResult::fail(error);
  const DosResult handle = adopt(fd, access);
  // Handles that can write get no copy, so their data and position stay with the descriptor.
  if (access == kRead) copy_whole(files_[handle.value]);
  return handle;
}

void DosFiles::show_read_only(std::string_view dos_name, fs::path host_file) {
  read_only_.emplace_back(dos_upper(dos_name), std::move(host_file));
}

const fs::path* DosFiles::shown_read_only(std::string_view dos_path) const {
  // "NAME", "\NAME" or "C:\NAME": the root is the current directory too.
  if (dos_path.size() >= 2 && dos_path[1] == ':' && (dos_path[0] == 'C' || dos_path[0] == 'c')) dos_path.remove_prefix(2);
  // "C:\QMPS2.INI" is down to "QMPS2.INI" after this. "C:\SUB\A.TXT" still holds a separator as
  // "SUB\A.TXT" and is turned away below.
  if (!dos_path.empty() && (dos_path[0] == '\\' || dos_path[0] == '/')) dos_path.remove_prefix(1);
  if (dos_path.find_first_of("\\/") != std::string_view::npos) return nullptr;
  // If a name was shown twice, the earlier entry wins.
  for (const auto& [name, file] : read_only_)
    if (same_ignoring_case(name, dos_path)) return &file;
  return nullptr;
}

// Resetting the slot frees the handle and any copy, so a second close of the same handle gets
// kInvalidHandle.
DosError DosFiles::close(uint16_t handle) {
  OpenFile* f = file(handle);
  if (!f) return DosError::kInvalidHandle;
  ::close(f->fd);
  *f = OpenFile{};
  return DosError::kNone;
}

DosError DosFiles::commit(uint16_t handle) {
  OpenFile* f = file(handle);
  if (!f) return DosError::kInvalidHandle;
  // EINVAL means the descriptor does not support syncing, which is not passed on as a failure.
  if (::fsync(f->fd) != 0 && errno != EINVAL) return dos_error_from_errno(errno);
  return DosError::kNone;
}

void DosFiles::close_all() {
  // Free slots just give kInvalidHandle, which is ignored.
  for (uint16_t h = kFirstFileHandle; h < kHandleCount; ++h) close(h);
}

DosResult DosFiles::read(uint16_t handle, std::span<uint8_t> to) {
  OpenFile* f = file(handle);
  if (!f) return DosResult::fail(DosError::kInvalidHandle);
  if (f->mode == kWrite) return DosResult::fail(DosError::kAccessDenied);
  if (f->copied) {
    // A seek may have gone past the end; the test keeps the subtraction from wrapping. With 100
    // bytes copied and the position at 90, a read of 20 returns 10, and the next one 0.
    const size_t left = f->position < f->copy.size() ? f->copy.size() - f->position : 0;
    const size_t n = std::min(left, to.size());
    std::copy_n(f->copy.begin() + static_cast<std::ptrdiff_t>(f->position), n, to.begin());
    f->position += static_cast<uint32_t>(n);
    return DosResult::ok(static_cast<uint32_t>(n));
  }
  size_t done = 0;
  while (done < to.size()) {
    const ssize_t n = ::read(f->fd, to.data() + done, to.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      // Bytes already read are reported as a short count instead of being lost to the error.
      if (done > 0) break;
      return DosResult::fail(dos_error_from_errno(errno));
    }
    if (n == 0) break;  // end of file
    done += static_cast<size_t>(n);
  }
  return DosResult::ok(static_cast<uint32_t>(done));
}

DosResult DosFiles::write(uint16_t handle, std::span<const uint8_t> from) {
  OpenFile* f = file(handle);
  if (!f) return DosResult::fail(DosError::kInvalidHandle);
  if (f->mode == kRead) return DosResult::fail(DosError::kAccessDenied);
  drop_copies();

  // A write of no bytes sets the file's size to the current position. At position 100 a 300-byte
  // file is cut to 100 bytes; at position 500 it grows to 500.
  if (from.empty()) {
    const off_t here = ::lseek(f->fd, 0, SEEK_CUR);
    if (here < 0 || ::ftruncate(f->fd, here) != 0) return DosResult::fail(dos_error_from_errno(errno));
    return DosResult::ok(0);
  }

  // The host may take fewer bytes than asked, so the rest is offered again until all are stored or
  // an error ends the loop.
  size_t done = 0;
  while (done < from.size()) {
    const ssize_t n = ::write(f->fd, from.data() + done, from.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      // A full disk is no error to DOS: the caller sees AX < CX.
      if (errno == ENOSPC || errno == EDQUOT || errno == EFBIG || done > 0) break;
      return DosResult::fail(dos_error_from_errno(errno));
    }
    done += static_cast<size_t>(n);
  }
  return DosResult::ok(static_cast<uint32_t>(done));
}

DosResult DosFiles::seek(uint16_t handle, uint8_t origin, uint32_t offset) {
  OpenFile* f = file(handle);
  if (!f) return DosResult::fail(DosError::kInvalidHandle);

  int64_t base = 0;
  // From the current position or the end the offset is signed: 0xFFFFFFFF is -1, which from the
  // end of a 100-byte file gives 99. From the start it is unsigned, so the same value means
  // 4294967295.
  int64_t delta = static_cast<int32_t>(offset);
  if (origin == kFromStart) {
    delta = offset;
  } else if (origin == kFromCurrent) {
    // While a copy is in use the descriptor's offset is out of date, so the position comes from
    // the slot.
    base = f->copied ? int64_t{f->position} : ::lseek(f->fd, 0, SEEK_CUR);
  } else if (origin == kFromEnd && f->copied) {
    base = static_cast<int64_t>(f->copy.size());
  } else if (origin == kFromEnd) {
    // The size from fstat: an lseek to the end would move the position
    // before the result is known to be sound.
    struct stat st {};
    base = ::fstat(f->fd, &st) == 0 ? static_cast<int64_t>(st.st_size) : -1;
  } else {
    return DosResult::fail(DosError::kInvalidFunction);
  }
  // A negative base can only come from a failed lseek or fstat, whose errno is still in place.
  if (base < 0) return DosResult::fail(dos_error_from_errno(errno));
  // A position before the start, or beyond what DX:AX can say, is refused
  // and the position stays where it was.
  const int64_t position = base + delta;
  // The sum is made in 64 bits, so it cannot wrap before this test. Positions beyond the end of
  // the file are accepted.
  if (position < 0 || position > kLargestPosition) return DosResult::fail(DosError::kSeekError);
  if (f->copied) {
    f->position = static_cast<uint32_t>(position);
    return DosResult::ok(f->position);
  }
  if (::lseek(f->fd, static_cast<off_t>(position), SEEK_SET) < 0) return DosResult::fail(dos_error_from_errno(errno));
  return DosResult::ok(static_cast<uint32_t>(position));
}

}  // namespace host
