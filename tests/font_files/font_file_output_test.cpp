// The glyph files the build wrote, against the faces they were made from.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/program_run.h"
#include "tools/font_files/code_page_checks.h"
#include "tools/font_files/font_building.h"
#include "tools/font_files/font_file_layout.h"
#include "tools/font_files/truetype_cells.h"

namespace {

using fonts::FontFileFormat;
using fonts::Glyph;

std::vector<uint8_t> built(const FontFileFormat& format) {
  const auto bytes = test_support::read_file(std::filesystem::path(PADCONF_FONT_DIR) / std::string(format.name));
  return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

fonts::CodePageFont face(const char* file) {
  std::string error;
  auto f = fonts::read_bitmap_face(file, error);
  EXPECT_TRUE(f) << error;
  return f ? *f : fonts::CodePageFont{};
}

// The bytes of one glyph row as the file layout defines them, written out
// here on their own: bit 7 of each byte is the leftmost of its eight pixels.
std::vector<uint8_t> row_bytes(const Glyph& g, int y) {
  std::vector<uint8_t> out(static_cast<size_t>((g.width + 7) / 8), 0);
  for (int x = 0; x < g.width; ++x)
    if (g.at(x, y)) out[static_cast<size_t>(x / 8)] |= static_cast<uint8_t>(0x80 >> (x % 8));
  return out;
}

std::vector<uint8_t> glyph_bytes(const Glyph& g) {
  std::vector<uint8_t> out;
  for (int y = 0; y < g.height; ++y) {
    const auto row = row_bytes(g, y);
    out.insert(out.end(), row.begin(), row.end());
  }
  return out;
}

Glyph without_row(const Glyph& g, int row) {
  Glyph out(g.width, g.height - 1);
  for (int y = 0, to = 0; y < g.height; ++y)
    if (y != row) {
      for (int x = 0; x < g.width; ++x) out.set(x, to, g.at(x, y));
      ++to;
    }
  return out;
}

TEST(FontFileOutput, EachFileHoldsAllItsGlyphs) {
  const struct {
    FontFileFormat format;
    size_t size;
  } cases[] = {{fonts::kFont15, 3840}, {fonts::kFont24, 224 * 48}, {fonts::kFont48, 224 * 144}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.format.name));
    EXPECT_EQ(built(c.format).size(), c.size);
  }
}

TEST(FontFileOutput, EveryFileIsInCodePageOrder) {
  for (const FontFileFormat& format : fonts::kFontFiles) {
    SCOPED_TRACE(std::string(format.name));
    const std::vector<uint8_t> file = built(format);
    fonts::CodePageFont font;
    for (int code = format.first_code; code < 256; ++code) font.glyphs[static_cast<size_t>(code)] = fonts::glyph_from_file(format, file, code);
    EXPECT_EQ(fonts::code_page_problems(font, format.first_code), std::vector<std::string>{});
  }
}

// The 8x15 file is the 8x16 face less one edge row, the same row for every
// glyph, and a row no printable character has ink in.
TEST(FontFileOutput, Font15IsTheFaceLessAnEmptyEdgeRow) {
  const fonts::CodePageFont source = face(PADCONF_FACE_8X16);
  const std::vector<uint8_t> file = built(fonts::kFont15);
  ASSERT_EQ(file.size(), 3840u);
  // 'A' at bytes 975-989 tells which row went.
  std::vector<uint8_t> a(file.begin() + 975, file.begin() + 990);
  int dropped = -1;
  for (int row : {0, 15})
    if (glyph_bytes(without_row(*source.glyphs[65], row)) == a) dropped = row;
  ASSERT_NE(dropped, -1) << "code 65 at bytes 975-989 is not the face's A less its top or bottom row";
  for (int code : {0x01, 0x24, 0x67, 0x7C, 0xB0, 0xC9, 0xDB, 0xFE}) {
    SCOPED_TRACE("code " + std::to_string(code));
    ASSERT_TRUE(source.glyphs[static_cast<size_t>(code)]);
    const auto want = glyph_bytes(without_row(*source.glyphs[static_cast<size_t>(code)], dropped));
    EXPECT_EQ(std::vector<uint8_t>(file.begin() + 15 * code, file.begin() + 15 * code + 15), want);
  }
  for (int code = 0x21; code < 0x7F; ++code)
    for (int x = 0; x < 8; ++x)
      EXPECT_FALSE(source.glyphs[static_cast<size_t>(code)]->at(x, dropped)) << "code " << code << " lost ink";
}

TEST(FontFileOutput, Font24IsTheFaceBitForBit) {
  const fonts::CodePageFont source = face(PADCONF_FACE_12X24);
  const std::vector<uint8_t> file = built(fonts::kFont24);
  ASSERT_EQ(file.size(), 10752u);
  // Code 65 at bytes 1584-1631; then a few from the upper half.
  const struct {
    int code;
    size_t offset;
  } cases[] = {{65, 1584}, {32, 0}, {0xB0, 48 * (0xB0 - 32)}, {0xC9, 48 * (0xC9 - 32)}, {0xFF, 10752 - 48}};
  for (const auto& c : cases) {
    SCOPED_TRACE("code " + std::to_string(c.code));
    ASSERT_TRUE(source.glyphs[static_cast<size_t>(c.code)]);
    EXPECT_EQ(std::vector<uint8_t>(file.begin() + static_cast<long>(c.offset), file.begin() + static_cast<long>(c.offset) + 48),
              glyph_bytes(*source.glyphs[static_cast<size_t>(c.code)]));
  }
  // Pixels 8-11 sit in bits 7-4 of a row's second byte; bits 3-0 are never set.
  for (size_t i = 1; i < file.size(); i += 2) ASSERT_EQ(file[i] & 0x0F, 0) << "byte " << i;
}

TEST(FontFileOutput, Font48IsDrawnFromTheScalableFace) {
  std::string error;
  const auto cells = fonts::TrueTypeCells::open(PADCONF_FACE_SCALABLE, 24, 48, error);
  ASSERT_TRUE(cells) << error;
  const std::vector<uint8_t> file = built(fonts::kFont48);
  ASSERT_EQ(file.size(), 32256u);
  for (const auto& [code, ch] : {std::pair{65, U'A'}, std::pair{0x43, U'C'}, std::pair{0xC9, U'╔'}, std::pair{0xE0, U'α'}}) {
    SCOPED_TRACE("code " + std::to_string(code));
    const auto drawn = cells->render(ch);
    ASSERT_TRUE(drawn);
    const size_t offset = 144 * static_cast<size_t>(code - 32);
    if (code == 65) {
      EXPECT_EQ(offset, 4752u);
    }
    EXPECT_EQ(std::vector<uint8_t>(file.begin() + static_cast<long>(offset), file.begin() + static_cast<long>(offset) + 144),
              glyph_bytes(*drawn));
  }
  // Every glyph has ink except the blanks, so no character the face lacks was left empty.
  for (int code = 33; code < 255; ++code) {
    const auto g = fonts::glyph_from_file(fonts::kFont48, file, code);
    ASSERT_TRUE(g);
    EXPECT_GT(g->count(), 0) << "code " << code << " is blank";
  }
}

}  // namespace
