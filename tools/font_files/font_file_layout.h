// The three glyph files the pixel calibration screen draws its texts from:
// raw glyph bytes without a header, one byte string per pixel row, bit 7 the
// leftmost pixel, codes from the file's first code up to 255.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "tools/font_files/glyph.h"

namespace fonts {

struct FontFileFormat {
  std::string_view name;  // the DOS file name
  int width = 0;          // pixels a row
  int height = 0;         // rows a glyph
  int first_code = 0;     // code of the first glyph in the file

  int bytes_per_row() const { return (width + 7) / 8; }
  int bytes_per_glyph() const { return bytes_per_row() * height; }
  int glyph_count() const { return 256 - first_code; }
  size_t file_size() const { return static_cast<size_t>(bytes_per_glyph()) * static_cast<size_t>(glyph_count()); }
  size_t offset_of(int code) const { return static_cast<size_t>(code - first_code) * static_cast<size_t>(bytes_per_glyph()); }
};

inline constexpr FontFileFormat kFont15{"QMV_FONT.15E", 8, 15, 0};
inline constexpr FontFileFormat kFont24{"QMV_FONT.24E", 12, 24, 32};
inline constexpr FontFileFormat kFont48{"QMV_FONT.48E", 24, 48, 32};
inline constexpr std::array<FontFileFormat, 3> kFontFiles{kFont15, kFont24, kFont48};

// The file's bytes from one glyph per code; every code the file holds must
// have a glyph of exactly the format's size. Nothing, with `error` naming
// the first code that does not, otherwise.
std::optional<std::vector<uint8_t>> pack_font_file(const FontFileFormat& format, const CodePageFont& font,
                                                   std::string& error);

// The glyph of `code` read back from the file's bytes; nothing when the code
// is not in the file or the file is too short to hold it.
std::optional<Glyph> glyph_from_file(const FontFileFormat& format, std::span<const uint8_t> file, int code);

}  // namespace fonts
