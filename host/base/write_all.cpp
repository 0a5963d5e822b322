/*
 * Calls write(2) again from the first byte not yet taken until the whole size is done; a size of 0
 * succeeds without a call.
 */
#include "host/base/write_all.h"

#include <unistd.h>

#include <cerrno>

namespace host {

bool write_all(int fd, const void* data, size_t size) {
  const char* bytes = static_cast<const char*>(data);
  size_t done = 0;
  while (done < size) {
    const ssize_t n = ::write(fd, bytes + done, size - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

}  // namespace host
