// The colour a pixel of the graphics screen shows, read the way a program
// reads it back: the video memory through the VESA window (or at A000h in
// mode 13h) and the colour registers through the video BIOS. For KEYFEED's
// expect-pixel lines, from its timer tick: a window it moves is put back
// where it was before the read returns, so the program drawing meanwhile
// finds it as it left it.
//
// Read: mode 13h and the VESA packed-pixel modes of 256 colours (the
// colour register the byte selects), and the VESA direct-colour modes of
// 15, 16, 24 and 32 bits (each field scaled to 0-255). Other modes (text,
// the 16-colour planar ones, CGA) have no pixel to read here.
#pragma once

#include <cstdint>
#include <optional>

#include "pc/machine.h"

namespace dos {

struct PixelColour {
  uint8_t r = 0, g = 0, b = 0;
  friend bool operator==(const PixelColour&, const PixelColour&) = default;
};

// Bytes of PC memory the reader hands the video BIOS for a mode's
// information block.
inline constexpr uint16_t kModeInfoBytes = 256;

// The colour of pixel (x, y), or nothing when the mode in force is not one
// of those read here or the pixel lies outside its screen. `mode_info`
// points at kModeInfoBytes of PC memory the reader may write.
std::optional<PixelColour> screen_pixel(pc::Machine& m, uint16_t x, uint16_t y, pc::FarPtr mode_info);

// A 6-bit colour register level as 0-255 (63 is 255), as the screen shows it.
constexpr uint8_t level_of_6_bits(uint8_t v) { return static_cast<uint8_t>((v & 0x3F) * 255 / 63); }

}  // namespace dos
