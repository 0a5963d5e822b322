// The glyph files the 256-colour screens write their texts with: raw glyph
// bitmaps without a header, one glyph after another from the file's first
// code on. Rows run top to bottom, a row's bytes left to right, and bit 7 of
// each byte is its leftmost pixel; bits past the cell width are not shown.
#pragma once

#include <cstdint>
#include <string_view>

namespace graphics {

struct FileFont {
  std::string_view file;
  uint8_t cell_width;     // pixels
  uint8_t rows;
  uint8_t bytes_per_row;
  uint8_t bytes_per_glyph;
  uint8_t first_code;     // of the first glyph in the file
};

inline constexpr FileFont kFont15{"QMV_FONT.15E", 8, 15, 1, 15, 0};     // 256 glyphs, 3840 bytes
inline constexpr FileFont kFont24{"QMV_FONT.24E", 12, 24, 2, 48, 32};   // codes 32-255
inline constexpr FileFont kFont48{"QMV_FONT.48E", 24, 48, 3, 144, 32};  // codes 32-255
// Opened and closed with the three above, never read.
inline constexpr std::string_view kFontFile32 = "QMV_FONT.32E";
inline constexpr std::string_view kFontFile64 = "QMV_FONT.64E";

// File position of the glyph of `code`: the difference from the first code
// taken as an unsigned 16-bit number, so a code below it lies far past the
// end of the file rather than before its start.
constexpr uint32_t glyph_offset(const FileFont& font, uint8_t code) {
  return static_cast<uint32_t>(static_cast<uint16_t>(code - font.first_code)) * font.bytes_per_glyph;
}

}  // namespace graphics
