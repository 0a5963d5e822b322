// Writing a whole buffer to a file descriptor: write(2) may take less than
// it was given, or be interrupted by a signal before it took anything.
#pragma once

#include <cstddef>

namespace host {

// False when the descriptor refused the bytes (errno says why); a write
// interrupted by a signal is tried again.
bool write_all(int fd, const void* data, size_t size);

}  // namespace host
