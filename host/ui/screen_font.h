// The character shapes a text mode shows, read from the VGA's plane 2, and
// for each code the Unicode character a terminal draws it with: code page
// 437 where the glyph is the ROM font's, else the nearest block or line
// shape (glyph_shapes.h). The table is worked out again only when the font
// in force changes.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "host/ui/glyph_shapes.h"

namespace host {

class Vga;

struct ScreenFont {
  static constexpr int kSlot = 32;  // bytes a character owns in a font block
  int height = 16;                  // character height in scan lines
  // The font blocks that attribute bit 3 selects: set, clear. Usually the same.
  std::array<std::array<uint8_t, 256 * kSlot>, 2> blocks{};
  friend bool operator==(const ScreenFont&, const ScreenFont&) = default;
};

ScreenFont screen_font(const Vga& vga);

// For attribute bit 3 set and clear, the character of each code.
struct CharacterTable {
  std::array<std::array<char32_t, 256>, 2> chars{};
  char32_t at(uint8_t code, uint8_t attr) const { return chars[(attr & 0x08) ? 0 : 1][code]; }
};

// The terminal characters of a font's 256 glyphs.
CharacterTable characters_for(const ScreenFont& font, ShapeSet shapes = ShapeSet::unicode);

class GlyphCache {
 public:
  explicit GlyphCache(ShapeSet shapes = ShapeSet::unicode) : shapes_(shapes) {}
  // The table for `font`, worked out only when it differs from the last one.
  const CharacterTable& update(const ScreenFont& font);
  // How often the table was worked out: for tests of the cache.
  int rebuilds() const { return rebuilds_; }
  ShapeSet shapes() const { return shapes_; }

 private:
  ShapeSet shapes_;
  std::optional<ScreenFont> font_;
  CharacterTable table_;
  int rebuilds_ = 0;
};

}  // namespace host
