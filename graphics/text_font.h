// Glyphs written straight into the character generator (plane 2) in text
// modes: TF_HOLD maps plane 2 at A000h, TF_LOAD writes glyphs into a font
// block, TF_FREE puts the registers back. Nothing else may draw between
// TF_HOLD and TF_FREE.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "graphics/context.h"

inline constexpr uint16_t kCharacterSlotBytes = 32;

// Offsets of the eight font blocks in plane 2 seen at A000h.
inline constexpr std::array<uint16_t, 8> kFontBlockOffsets{0x0000, 0x4000, 0x8000, 0xC000,
                                                           0x2000, 0x6000, 0xA000, 0xE000};

namespace graphics {

// Saves Sequencer 2, Graphics Controller 4, 5, Sequencer 4 and Graphics
// Controller 6, in this order, and sets each for plane 2 alone, linear and
// at A000h for 64 KB.
void TF_HOLD(const graphics::Context& c);
// Writes the 32-byte slot of `code` (low byte) in font block `block` (0-7,
// low three bits) from `glyph`; a glyph shorter than 32 bytes leaves the rest
// of the slot zero.
void TF_LOAD(const graphics::Context& c, int block, int code, std::span<const uint8_t> glyph);
// Writes the five saved values back in the order they were saved.
void TF_FREE(const graphics::Context& c);

}  // namespace graphics
