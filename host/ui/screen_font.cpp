/*
 * Copies the two font blocks in force out of the VGA's plane 2, then turns their glyphs into a
 * table of terminal characters. GlyphCache keeps the last font beside its table and compares whole
 * fonts, so a changed glyph byte, height or block causes a rebuild.
 */
#include "host/ui/screen_font.h"

#include <algorithm>
#include <span>

#include "host/pc/video/vga.h"
#include "host/ui/glyph_shapes.h"

namespace host {
namespace {

// Offset of a font block in plane 2: blocks 0-3 at 16 KB steps, 4-7 between them.
uint32_t block_offset(uint8_t block) { return static_cast<uint32_t>((block & 3) << 14 | (block & 4) << 11); }

void read_block(const Vga& vga, uint8_t block, std::array<uint8_t, 256 * ScreenFont::kSlot>& out) {
  // Block 1 starts at 4000h, block 4 at 2000h and block 5 at 6000h.
  const uint32_t base = block_offset(block);
  for (uint32_t i = 0; i < out.size(); ++i) out[i] = vga.plane_byte(2, base + i);
}

}  // namespace

ScreenFont screen_font(const Vga& vga) {
  ScreenFont font;
  // A glyph is later read as `height` bytes of its slot, so the height must stay within 1 to 32.
  font.height = std::clamp(vga.crtc().char_height(), 1, ScreenFont::kSlot);
  const uint8_t a = vga.sequencer().font_block_a(), b = vga.sequencer().font_block_b();
  read_block(vga, a, font.blocks[0]);
  if (b == a) {
    font.blocks[1] = font.blocks[0];
  } else {
    read_block(vga, b, font.blocks[1]);
  }
  return font;
}

CharacterTable characters_for(const ScreenFont& font, ShapeSet shapes) {
  CharacterTable table;
  for (size_t which = 0; which < 2; ++which) {
    // Equal blocks give equal characters, which saves matching 256 glyphs again.
    if (which == 1 && font.blocks[1] == font.blocks[0]) {
      table.chars[1] = table.chars[0];
      break;
    }
    for (int code = 0; code < 256; ++code) {
      const std::span<const uint8_t> glyph(font.blocks[which].data() + code * ScreenFont::kSlot,
                                           static_cast<size_t>(font.height));
      table.chars[which][static_cast<size_t>(code)] = terminal_character(static_cast<uint8_t>(code), glyph, shapes);
    }
  }
  return table;
}

const CharacterTable& GlyphCache::update(const ScreenFont& font) {
  // An empty `font_` marks the first call, when `table_` holds nothing yet.
  if (!font_ || !(*font_ == font)) {
    font_ = font;
    table_ = characters_for(font, shapes_);
    ++rebuilds_;
  }
  return table_;
}

}  // namespace host
