// The 16-colour palette as the attribute controller and the DAC hold it,
// and block writes to the DAC. Colours are 6-bit red, green, blue values.
#pragma once

#include <cstdint>
#include <span>

#include "pc/machine.h"

inline constexpr uint16_t kPaletteIndexBytes = 17;  // 16 palette registers + overscan
inline constexpr uint16_t kPaletteColourBytes = 48;  // 16 red, green, blue triples

namespace graphics {

// Reads the palette registers into `indices` (17 bytes) and, for each of the
// 16, the DAC register it points to into `colours` (48 bytes).
void GET_DAC16(pc::Machine& m, std::span<uint8_t> indices, std::span<uint8_t> colours);
// Writes the 16 colour triples into the DAC registers that indices[0..15]
// name. The palette registers and the overscan byte are left alone.
void SET_DAC16(pc::Machine& m, std::span<const uint8_t> indices, std::span<const uint8_t> colours);
// Sets `count` DAC registers from `first` on to the triples in `colours` in
// one call. Draws no pixel, whatever the name says.
void SET_PIXEL(pc::Machine& m, std::span<const uint8_t> colours, int first, int count);

}  // namespace graphics
