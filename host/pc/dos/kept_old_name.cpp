/*
 * Remembers a directory entry by path, device and inode, so that a later check or removal acts on
 * it only while it is still the same file. keep() records the three, and is() and drop() compare
 * them with a fresh lstat. The second name comes from add_name(), which tries a hard link before a
 * byte copy.
 */
#include "host/pc/dos/kept_old_name.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace host {

namespace fs = std::filesystem;

namespace {

// A symbolic link is compared as itself, not as its target; a missing entry counts as different.
bool same_entry(const fs::path& entry, dev_t device, ino_t inode) {
  struct stat st {};
  return ::lstat(entry.c_str(), &st) == 0 && st.st_dev == device && st.st_ino == inode;
}

bool write_all(int fd, const char* bytes, size_t count) {
  while (count > 0) {
    const ssize_t n = ::write(fd, bytes, count);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    // A short write is no error: after 4096 of 16384 bytes, the loop goes on with the other 12288.
    bytes += n;
    count -= static_cast<size_t>(n);
  }
  return true;
}

bool copy_bytes(int from, int to) {
  char buffer[16384];
  while (true) {
    const ssize_t n = ::read(from, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) return true;
    if (!write_all(to, buffer, static_cast<size_t>(n))) return false;
  }
}

}  // namespace

void KeptOldName::keep(const fs::path& entry) {
  drop();
  struct stat st {};
  if (::lstat(entry.c_str(), &st) != 0) return;
  kept_ = Kept{entry, st.st_dev, st.st_ino};
}

bool KeptOldName::is(const fs::path& entry) const {
  return kept_ && kept_->entry == entry && same_entry(entry, kept_->device, kept_->inode);
}

void KeptOldName::drop() {
  if (!kept_) return;
  if (same_entry(kept_->entry, kept_->device, kept_->inode)) ::unlink(kept_->entry.c_str());
  kept_.reset();
}

bool copy_regular_file(const fs::path& from, const fs::path& to) {
  // O_NONBLOCK keeps the open from waiting on a FIFO without a writer; the type is then checked on
  // the open descriptor.
  const int in = ::open(from.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (in < 0) return false;
  struct stat st {};
  if (::fstat(in, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(in);
    return false;
  }
  // O_EXCL makes an existing entry fail here, so the unlink below only follows a create of our
  // own.
  const int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, st.st_mode & 07777);
  if (out < 0) {
    ::close(in);
    return false;
  }
  // The mode again: the one asked for at the create is cut by the umask.
  const bool copied = copy_bytes(in, out) && ::fchmod(out, st.st_mode & 07777) == 0;
  ::close(in);
  // close() can report a late write error, and comes first so that it runs even after a failed
  // copy.
  if (::close(out) != 0 || !copied) {
    ::unlink(to.c_str());
    return false;
  }
  return true;
}

bool add_name(const fs::path& from, const fs::path& to) {
  // No flag: a host link at `from` gets the second name itself, as a rename
  // would move it, not the file it leads to.
  if (::linkat(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), 0) == 0) return true;
  if (errno == EEXIST) return false;
  return copy_regular_file(from, to);
}

}  // namespace host
