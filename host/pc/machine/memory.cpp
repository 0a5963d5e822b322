#include "host/pc/machine/memory.h"

#include <algorithm>

namespace host {

namespace {
bool in_video(uint32_t linear) { return linear >= Memory::kVideoBegin && linear < Memory::kVideoEnd; }
}  // namespace

Memory::Memory() : ram_(kSize) {}

uint8_t Memory::read8(uint32_t linear) {
  linear %= kSize;
  if (video_ && in_video(linear)) return video_->video_read(linear);
  return ram_[linear];
}

void Memory::write8(uint32_t linear, uint8_t value) {
  linear %= kSize;
  if (video_ && in_video(linear)) {
    video_->video_write(linear, value);
    return;
  }
  // The ROM area above the video window stays as the BIOS left it.
  if (linear >= kVideoEnd && linear < 0x100000) return;
  if (linear - counted_begin_ < counted_bytes_) ++counted_writes_;
  ram_[linear] = value;
}

// Block copies hand the part inside the video window to the adapter in one
// piece.
void Memory::read(uint32_t linear, std::span<uint8_t> to) {
  size_t i = 0;
  while (i < to.size()) {
    const uint32_t at = static_cast<uint32_t>(linear + i) % kSize;
    if (video_ && in_video(at)) {
      const size_t n = std::min<size_t>(to.size() - i, kVideoEnd - at);
      video_->video_read_block(at, to.subspan(i, n));
      i += n;
    } else {
      to[i++] = ram_[at];
    }
  }
}

void Memory::write(uint32_t linear, std::span<const uint8_t> from) {
  size_t i = 0;
  while (i < from.size()) {
    const uint32_t at = static_cast<uint32_t>(linear + i) % kSize;
    if (video_ && in_video(at)) {
      const size_t n = std::min<size_t>(from.size() - i, kVideoEnd - at);
      video_->video_write_block(at, from.subspan(i, n));
      i += n;
    } else {
      write8(at, from[i++]);
    }
  }
}

}  // namespace host
