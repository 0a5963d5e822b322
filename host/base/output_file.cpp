/*
 * Replaces a file in one step: it looks at what stands at the target, writes the bytes to a
 * temporary file beside it, and renames that over the target once they are on the disk. Failures
 * before the rename remove the temporary file and report the reason.
 */
#include "host/base/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "host/base/write_all.h"

namespace host {

namespace {

// What stands in the target's place, when it is not a file to replace.
const char* not_a_file(const struct stat& st) {
  // This can only match because the caller uses lstat, which describes the link itself and not
  // what it points to.
  if (S_ISLNK(st.st_mode)) return "is a symbolic link";
  if (S_ISDIR(st.st_mode)) return "is a folder";
  if (S_ISFIFO(st.st_mode)) return "is a FIFO";
  if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode)) return "is a device";
  if (S_ISSOCK(st.st_mode)) return "is a socket";
  if (!S_ISREG(st.st_mode)) return "is not a regular file";
  return nullptr;
}

mode_t new_file_mode() {
  // The mask can only be read by setting it, so it is 0 for a moment and put back at once. With a
  // mask of 022 the result is 0644.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

}  // namespace

bool write_output_file(const std::filesystem::path& file, std::span<const uint8_t> bytes, std::string& error) {
  if (file.empty()) {
    error = "no file name given";
    return false;
  }
  const std::string name = file.string();
  // A path that ends in a slash, such as "out/", has no file name part.
  if (!file.has_filename()) {
    error = "cannot write " + name + ": it names a folder, not a file";
    return false;
  }
  mode_t mode = new_file_mode();
  struct stat st {};
  if (::lstat(file.c_str(), &st) == 0) {
    if (const char* what = not_a_file(st)) {
      error = "cannot write " + name + ": it " + what + ", not a regular file; it is left as it is";
      return false;
    }
    mode = st.st_mode & 07777;  // the replaced file's permissions stay
  } else if (errno != ENOENT) {
    error = "cannot write " + name + ": " + std::strerror(errno);
    return false;
  }

  const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
  // It has to be in the target's folder, since rename does not work across file systems.
  std::string temporary = (folder / ("." + file.filename().string() + ".XXXXXX")).string();
  const int fd = ::mkstemp(temporary.data());
  if (fd < 0) {
    error = "cannot write " + name + ": cannot create a file in " + folder.string() + ": " + std::strerror(errno);
    return false;
  }
  // mkstemp makes the file 0600, so the wanted mode is set here. The fsync comes before the
  // rename, so the new name does not reach the disk ahead of its contents.
  const bool written = write_all(fd, bytes.data(), bytes.size()) && ::fchmod(fd, mode) == 0 && ::fsync(fd) == 0;
  // close may change errno, so the reason for a failed write is kept first.
  const int saved = errno;
  const bool closed = ::close(fd) == 0;
  if (!written || !closed || ::rename(temporary.c_str(), file.c_str()) != 0) {
    const int reason = !written ? saved : errno;
    ::unlink(temporary.c_str());
    error = "cannot write " + name + ": " + std::strerror(reason);
    return false;
  }
  // The rename itself on the disk too.
  const int folder_fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // The target is already replaced by now, so a folder that cannot be opened or synced is no
  // failure.
  if (folder_fd >= 0) {
    ::fsync(folder_fd);
    ::close(folder_fd);
  }
  return true;
}

}  // namespace host
