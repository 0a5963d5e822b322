#include "host/pc/dos/dos_host_files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace host {

DosError dos_error_from_errno(int error, DosError missing) {
  switch (error) {
    case ENOENT:
      return missing;
    case ENOTDIR:
    case ENAMETOOLONG:
      return DosError::kPathNotFound;
    case EMFILE:
    case ENFILE:
      return DosError::kTooManyOpenFiles;
    case EBADF:
      return DosError::kInvalidHandle;
    default:
      // EACCES, EPERM, EROFS, EISDIR, ELOOP, ETXTBSY... all mean the same
      // thing to a DOS program: the entry is there but not for this use.
      return DosError::kAccessDenied;
  }
}

bool host_read_only(const std::filesystem::path& path) {
  std::error_code ec;
  const auto status = std::filesystem::status(path, ec);
  if (ec) return true;
  if ((status.permissions() & std::filesystem::perms::owner_write) == std::filesystem::perms::none) return true;
  return ::access(path.c_str(), W_OK) != 0;
}

void sync_folder(const std::filesystem::path& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace host
