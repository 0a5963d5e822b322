// A block of memory that reads as zeros from the start, mapped from the
// system's zero pages: a page costs nothing until it is first written, so
// an emulated memory only takes what its program touches, and clearing it
// gives its pages back instead of writing zeros over them.
#pragma once

#include <cstddef>
#include <cstdint>

namespace host {

class ZeroPages {
 public:
  // Throws std::bad_alloc when the system has no room for the mapping.
  explicit ZeroPages(size_t bytes);
  ~ZeroPages();
  ZeroPages(const ZeroPages&) = delete;
  ZeroPages& operator=(const ZeroPages&) = delete;

  uint8_t* data() { return data_; }
  const uint8_t* data() const { return data_; }
  size_t size() const { return size_; }
  uint8_t& operator[](size_t i) { return data_[i]; }
  uint8_t operator[](size_t i) const { return data_[i]; }

  // Every byte `value`; zeros hand the written pages back to the system.
  void fill(uint8_t value);

 private:
  uint8_t* data_;
  size_t size_;
};

}  // namespace host
