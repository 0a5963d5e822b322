// Pixel addressing in the 256-colour modes, one byte per pixel behind a
// banked window: which bank holds a pixel, where in the window it lies, and
// moving the window there through the mode's window function.
#pragma once

#include <bit>
#include <cstdint>

#include "graphics/context.h"

namespace graphics {

struct PixelAddress {
  uint16_t bank = 0;
  uint16_t offset = 0;  // in the window at the video segment
  friend constexpr bool operator==(PixelAddress, PixelAddress) = default;
};

// y x width + x as an unsigned 32-bit value from y and x taken as unsigned
// 16-bit numbers, split by the granularity (0 counting as 65536).
// Cards give a power of two, which splits by a shift.
constexpr PixelAddress pixel_address(const VideoState& v, uint16_t y, uint16_t x) {
  const uint32_t linear = static_cast<uint32_t>(y) * v.width + x;
  const uint32_t step = v.granularity == 0 ? 0x10000u : v.granularity;
  if ((step & (step - 1)) == 0)
    return PixelAddress{static_cast<uint16_t>(linear >> std::countr_zero(step)), static_cast<uint16_t>(linear & (step - 1))};
  return PixelAddress{static_cast<uint16_t>(linear / step), static_cast<uint16_t>(linear % step)};
}

// Bytes in one bank step of the window.
constexpr uint32_t bank_bytes(const VideoState& v) { return v.granularity == 0 ? 0x10000u : v.granularity; }

// Puts the write window at `bank`, then the read window when it is the
// other one, and records it as the current bank. The window function is far
// called with BH = 0, BL = window, DX = bank; a mode without one goes
// through INT 10h AX=4F05h with the same registers. A window already at
// `bank` is not moved again: between mode sets nothing else these programs
// call leaves it moved (a BIOS that draws pixels puts it back), and the far
// call costs far more than the pixel it is made for. A move the card does not report done
// (AX other than 004Fh) leaves the position unknown, so the next pixel moves
// the window again, as it would have without the record; the drawing goes
// on either way. The look at the record comes inline: the drawing loops
// call this for every run of pixels, and the window is mostly where they
// want it; move_window moves it whatever the record says.
void move_window(const Context& c, uint16_t bank);
inline void position_window(const Context& c, uint16_t bank) {
  if (bank == c.s.video.current_bank && bank != kBankUnknown) return;
  move_window(c, bank);
}

constexpr pc::FarPtr window_byte(const VideoState& v, uint16_t offset) { return pc::FarPtr{v.segment, offset}; }

}  // namespace graphics
