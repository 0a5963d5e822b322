// A console font in the PC Screen Font format (version 1 or 2, plain or
// gzip-compressed), as the Debian console font packages ship them.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace rom_fonts {

struct PsfFont {
  int width = 0;
  int height = 0;
  int bytes_per_row = 0;
  std::vector<std::vector<uint8_t>> glyphs;   // height * bytes_per_row bytes each
  std::vector<std::vector<char32_t>> unicode;  // characters each glyph shows; empty without a table

  bool has_unicode_table() const { return !unicode.empty(); }
  // The first glyph that shows `ch`, by the font's own table.
  std::optional<int> glyph_for(char32_t ch) const;
};

// Reads a font file; on failure returns nothing and says why in `error`.
std::optional<PsfFont> load_psf(const std::filesystem::path& file, std::string& error);

}  // namespace rom_fonts
