/*
 * Maps a zeroed block for the object's lifetime and clears it by dropping its pages.
 */
#include "host/pc/machine/zero_pages.h"

#include <sys/mman.h>

#include <cstring>
#include <new>

namespace host {

namespace {
void* map_zeros(size_t bytes) {
  void* p = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  // mmap signals failure with MAP_FAILED, not null.
  if (p == MAP_FAILED) throw std::bad_alloc();
  return p;
}
}  // namespace

ZeroPages::ZeroPages(size_t bytes) : data_(static_cast<uint8_t*>(map_zeros(bytes))), size_(bytes) {}

ZeroPages::~ZeroPages() { ::munmap(data_, size_); }

void ZeroPages::fill(uint8_t value) {
  // A private anonymous mapping reads as zeros again after MADV_DONTNEED.
  if (value == 0 && ::madvise(data_, size_, MADV_DONTNEED) == 0) return;
  // Also the fallback for zero when madvise fails; writing here makes every page take memory.
  std::memset(data_, value, size_);
}

}  // namespace host
