/*
 * Turns a DOS name into an open descriptor, file bytes or a phrase saying why the entry is
 * refused. A read resolves the name, opens the resolved target, copies the range and closes the
 * descriptor; if the open fails, the name is resolved again to word the reason. Nothing is kept
 * between calls.
 */
#include "host/pc/dos/folder_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "host/pc/dos/dos_host_files.h"
#include "host/pc/dos/dos_paths.h"

namespace host {

namespace fs = std::filesystem;

namespace {

// Empty for a regular file, which callers take as no objection.
std::string kind_of(const struct stat& st) {
  if (S_ISDIR(st.st_mode)) return "is a folder, not a file";
  if (S_ISFIFO(st.st_mode)) return "is a FIFO, not a regular file";
  if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode)) return "is a device, not a regular file";
  if (S_ISSOCK(st.st_mode)) return "is a socket, not a regular file";
  if (!S_ISREG(st.st_mode)) return "is not a regular file";
  return {};
}

}  // namespace

int open_regular_file(const fs::path& path, int flags, mode_t create_mode, DosError& error) {
  const int fd = ::open(path.c_str(), flags | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, create_mode);
  if (fd < 0) {
    error = dos_error_from_errno(errno);
    return -1;
  }
  struct stat st {};
  // The type is taken from the descriptor, not the path, so it describes the very file that was
  // opened.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    error = DosError::kAccessDenied;
    return -1;
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

std::string refusal_reason(const fs::path& drive_c, std::string_view dos_name) {
  const DosPath path = resolve_dos_path(drive_c, dos_name);
  if (!path.is_ok()) {
    std::error_code ec;
    if (path.refused_link.empty()) return "is not a name DOS can use";
    // exists() follows the link, so a dangling one yields false and gets the second wording.
    return fs::exists(path.refused_link, ec) ? "is a link that leads out of the data folder"
                                             : "is a link that leads nowhere";
  }
  if (!path.exists) return {};
  struct stat st {};
  if (::stat(path.target.c_str(), &st) != 0) return std::string("cannot be looked at: ") + std::strerror(errno);
  return kind_of(st);
}

std::optional<FolderRead> read_folder_file(const fs::path& drive_c, std::string_view dos_name, uintmax_t offset,
                                           size_t count, std::string& why) {
  const std::string name(dos_name);
  const DosPath path = resolve_dos_path(drive_c, dos_name);
  if (path.is_ok() && !path.exists) {
    why = "no file " + name + " on drive C:";
    return std::nullopt;
  }
  DosError error = path.error;
  const int fd = path.is_ok() ? open_regular_file(path.target, O_RDONLY, 0, error) : -1;
  if (fd < 0) {
    const std::string reason = refusal_reason(drive_c, dos_name);
    // The reason is empty when, say, a regular file's permissions deny the open.
    why = name + " on drive C: " + (reason.empty() ? std::string("cannot be read") : reason);
    return std::nullopt;
  }
  FolderRead out;
  struct stat st {};
  if (::fstat(fd, &st) == 0) out.file_size = static_cast<uintmax_t>(st.st_size);
  out.bytes.resize(count);
  size_t done = 0;
  while (done < count) {
    // With offset 50 and count 100 on a 120-byte file, the first pread can give 70 bytes; the next
    // asks for 30 at 120, gets 0 and ends the loop.
    const ssize_t n = ::pread(fd, out.bytes.data() + done, count - done, static_cast<off_t>(offset + done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
  ::close(fd);
  // Drops the unfilled tail, so the size tells how much was read.
  out.bytes.resize(done);
  return out;
}

}  // namespace host
