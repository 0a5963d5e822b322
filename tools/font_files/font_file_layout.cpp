/*
 * Converts between glyphs of one byte per pixel and the packed bytes of a font file. Both
 * directions find a glyph through the format's offset_of and use the same bit order, so what one
 * packs the other reads back unchanged.
 */
#include "tools/font_files/font_file_layout.h"

namespace fonts {

std::optional<std::vector<uint8_t>> pack_font_file(const FontFileFormat& format, const CodePageFont& font,
                                                   std::string& error) {
  std::vector<uint8_t> out(format.file_size(), 0);
  const int row_bytes = format.bytes_per_row();
  for (int code = format.first_code; code < 256; ++code) {
    const auto& g = font.glyphs[static_cast<size_t>(code)];
    if (!g || g->width != format.width || g->height != format.height) {
      error = std::string(format.name) + ": no " + std::to_string(format.width) + "x" + std::to_string(format.height) +
              " glyph for code " + std::to_string(code);
      return std::nullopt;
    }
    const size_t base = format.offset_of(code);
    // A row of 12 pixels takes two bytes: pixel 9 is bit 0x80 >> 1 = 0x40 of the second, whose low
    // four bits stay 0.
    for (int y = 0; y < format.height; ++y)
      for (int x = 0; x < format.width; ++x)
        if (g->at(x, y)) out[base + static_cast<size_t>(y * row_bytes + x / 8)] |= static_cast<uint8_t>(0x80 >> (x % 8));
  }
  return out;
}

std::optional<Glyph> glyph_from_file(const FontFileFormat& format, std::span<const uint8_t> file, int code) {
  // Codes below the first must be turned away before offset_of, where the negative difference
  // would wrap to a huge size_t.
  if (code < format.first_code || code > 255) return std::nullopt;
  const size_t base = format.offset_of(code);
  if (base + static_cast<size_t>(format.bytes_per_glyph()) > file.size()) return std::nullopt;
  Glyph g(format.width, format.height);
  const int row_bytes = format.bytes_per_row();
  for (int y = 0; y < format.height; ++y)
    for (int x = 0; x < format.width; ++x)
      g.set(x, y, (file[base + static_cast<size_t>(y * row_bytes + x / 8)] >> (7 - x % 8)) & 1);
  return g;
}

}  // namespace fonts
