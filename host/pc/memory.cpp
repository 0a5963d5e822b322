/*
 * Routes each byte access to the emulated memory either to the attached video adapter or to the
 * flat RAM array. Block reads and writes go through the same byte routines, so they follow the
 * same routing.
 */
#include "host/pc/memory.h"

namespace host {

namespace {
bool in_video(uint32_t linear) { return linear >= Memory::kVideoBegin && linear < Memory::kVideoEnd; }
}  // namespace

Memory::Memory() : ram_(kSize, 0) {}

uint8_t Memory::read8(uint32_t linear) {
  // Wrapping comes first, so the window test and the RAM index both see an address below kSize.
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
  ram_[linear] = value;
}

void Memory::read(uint32_t linear, std::span<uint8_t> to) {
  for (size_t i = 0; i < to.size(); ++i) to[i] = read8(static_cast<uint32_t>(linear + i));
}

void Memory::write(uint32_t linear, std::span<const uint8_t> from) {
  for (size_t i = 0; i < from.size(); ++i) write8(static_cast<uint32_t>(linear + i), from[i]);
}

}  // namespace host
