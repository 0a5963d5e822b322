// The video BIOS's ROM fonts: 256 glyphs of code page 437 each, 8 pixels
// wide, one byte per pixel row with bit 7 the leftmost pixel. Built from
// Debian console fonts by tools/rom_fonts.
#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace host {

extern const std::array<uint8_t, 256 * 8> kRomFont8x8;
extern const std::array<uint8_t, 256 * 14> kRomFont8x14;
extern const std::array<uint8_t, 256 * 16> kRomFont8x16;

// The ROM font of that character height: 8, 14 or 16 (anything else: 16).
inline std::span<const uint8_t> rom_font(int height) {
  switch (height) {
    case 8: return kRomFont8x8;
    case 14: return kRomFont8x14;
    default: return kRomFont8x16;
  }
}

}  // namespace host
