#include "host/ui/glyph_shapes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/pc/machine/emulated_pc.h"
#include "host/pc/video/vga.h"
#include "host/ui/screen_font.h"
#include "tests/support/program_run.h"
#include "tests/ui/plane2_loader.h"

namespace {

using Rows = std::vector<uint8_t>;

// `count` rows of `value`, then more runs.
Rows runs(std::initializer_list<std::pair<int, uint8_t>> parts) {
  Rows rows;
  for (const auto& [count, value] : parts) rows.insert(rows.end(), static_cast<size_t>(count), value);
  return rows;
}

std::string hex(char32_t ch) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "U+%04X", static_cast<unsigned>(ch));
  return buffer;
}

TEST(GlyphShapes, BitmapsFindTheirNearestShape) {
  const struct {
    const char* what;
    Rows rows;
    char32_t shape;
  } cases[] = {
      // The main screen's four, at 16 lines.
      {"215: rule along the top", runs({{2, 0xFF}, {14, 0}}), U'\u2594'},
      {"216: rule along the bottom", runs({{14, 0}, {2, 0xFF}}), U'\u2581'},
      {"221: bar of the left seven pixels", runs({{2, 0}, {11, 0xFE}, {3, 0}}), U'\u258C'},
      {"222: bar of the right seven pixels", runs({{2, 0}, {11, 0x7F}, {3, 0}}), U'\u2590'},
      // The same at 8 and 14 lines.
      {"top rule, 8 lines", runs({{1, 0xFF}, {7, 0}}), U'\u2594'},
      {"left bar, 14 lines", runs({{2, 0}, {9, 0xFE}, {3, 0}}), U'\u258C'},
      // Shapes the font has, a little off the font's own.
      {"full", runs({{16, 0xFF}}), U'\u2588'},
      {"empty", runs({{16, 0}}), U' '},
      {"upper half", runs({{8, 0xFF}, {8, 0}}), U'\u2580'},
      {"lower half, one line short", runs({{9, 0}, {7, 0xFF}}), U'\u2584'},
      {"checkerboard", runs({{1, 0xAA}, {1, 0x55}, {1, 0xAA}, {1, 0x55}, {1, 0xAA}, {1, 0x55}, {1, 0xAA}, {1, 0x55},
                             {1, 0xAA}, {1, 0x55}, {1, 0xAA}, {1, 0x55}, {1, 0xAA}, {1, 0x55}, {1, 0xAA}, {1, 0x55}}),
       U'\u2592'},
      {"middle line, one row high", runs({{7, 0}, {1, 0xFF}, {8, 0}}), U'\u2500'},
      {"vertical line", runs({{16, 0x10}}), U'\u2502'},
      {"cross", runs({{7, 0x10}, {1, 0xFF}, {8, 0x10}}), U'\u253C'},
      {"upper left quadrant", runs({{8, 0xF0}, {8, 0}}), U'\u2598'},
      {"lower right quadrant", runs({{8, 0}, {8, 0x0F}}), U'\u2597'},
      // The calibration's frame pieces, two pixels along the screen's edge:
      // a quarter of the cell, nearer half a cell than an eighth.
      {"frame: left edge", runs({{16, 0xC0}}), U'\u258C'},
      {"frame: right edge", runs({{16, 0x03}}), U'\u2590'},
      {"one-pixel left edge", runs({{16, 0x80}}), U'\u258F'},
      {"frame: top edge", runs({{2, 0xFF}, {14, 0}}), U'\u2594'},
      {"frame: top-left corner", runs({{2, 0xFF}, {14, 0xC0}}), U'\u258C'},
      {"target: upper-left quarter", runs({{1, 0xFF}, {15, 0x80}}), U'\u231C'},
      {"target: upper-right quarter", runs({{1, 0xFF}, {1, 0x01}, {14, 0x81}}), U'\u231D'},
      {"target: lower-left quarter", runs({{1, 0xBF}, {14, 0x80}, {1, 0xFF}}), U'\u231E'},
      {"target: lower-right quarter", runs({{1, 0xFD}, {13, 0x81}, {1, 0x01}, {1, 0xFF}}), U'\u231F'},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(hex(host::nearest_shape(c.rows)), hex(c.shape));
  }
}

// The lamp, 222 then 221, stays two bars apart from its neighbour: no
// shape of either half reaches the edge the glyph leaves empty.
TEST(GlyphShapes, ShapesKeepEmptyEdgesEmpty) {
  for (uint8_t bits = 1; bits != 0; ++bits) {
    if (bits & 0x81) continue;  // both edges empty: any row of these bits
    const char32_t ch = host::nearest_shape(runs({{16, bits}}));
    for (const char32_t reaching : {U'\u2588', U'\u2580', U'\u2584', U'\u258C', U'\u2590', U'\u2500', U'\u2594'})
      EXPECT_NE(ch, reaching) << "bits " << int(bits);
  }
}

// The Linux console's font has code page 437's shapes only.
TEST(GlyphShapes, CodePage437ShapesForTheLinuxConsole) {
  const struct {
    const char* what;
    Rows rows;
    char32_t shape;
  } cases[] = {
      {"215: rule along the top", runs({{2, 0xFF}, {14, 0}}), U'\u2580'},
      {"216: rule along the bottom", runs({{14, 0}, {2, 0xFF}}), U'\u2584'},
      {"221: bar of the left seven pixels", runs({{2, 0}, {11, 0xFE}, {3, 0}}), U'\u258C'},
      {"222: bar of the right seven pixels", runs({{2, 0}, {11, 0x7F}, {3, 0}}), U'\u2590'},
      {"upper left quadrant: the right edge stays empty", runs({{8, 0xF0}, {8, 0}}), U'\u258C'},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(hex(host::nearest_shape(c.rows, host::ShapeSet::code_page_437)), hex(c.shape));
  }
  EXPECT_EQ(host::detect_shape_set("linux"), host::ShapeSet::code_page_437);
  EXPECT_EQ(host::detect_shape_set("linux-16color"), host::ShapeSet::code_page_437);
  EXPECT_EQ(host::detect_shape_set("xterm-256color"), host::ShapeSet::unicode);
  EXPECT_EQ(host::detect_shape_set(nullptr), host::ShapeSet::unicode);
}

// Blurred, a thin outline has the density of a shade; only a dither is one.
TEST(GlyphShapes, OutlinesAreNoShades) {
  const struct {
    const char* what;
    Rows rows;
  } cases[] = {
      {"box outline", runs({{1, 0xFF}, {14, 0x81}, {1, 0xFF}})},
      {"calibration target, upper right quarter", runs({{1, 0xFF}, {1, 0x01}, {14, 0x81}})},
      {"calibration target, lower right quarter, 8 lines", runs({{1, 0xFD}, {5, 0x81}, {1, 0x01}, {1, 0xFF}})},
      {"two bars", runs({{16, 0x66}})},
  };
  for (const auto& c : cases) {
    const char32_t ch = host::nearest_shape(c.rows);
    EXPECT_TRUE(ch < U'\u2591' || ch > U'\u2593') << c.what << ": " << hex(ch);
  }
  Rows sparse;
  for (int i = 0; i < 16; ++i) sparse.push_back(i % 4 == 0 ? 0x88 : i % 4 == 2 ? 0x22 : 0x00);
  EXPECT_EQ(hex(host::nearest_shape(sparse)), hex(U'\u2591')) << "a sparse dither is one";
}

// A text mode in the emulated PC with its ROM font: every code is code
// page 437; characters written into plane 2 (as the program's font loader
// does) become shapes, and the table is worked out again only then.
class ScreenFontTest : public ::testing::Test {
 protected:
  ScreenFontTest() : pc_(host::PcConfig{drive_c_.path(), true, true}) {}

  void load(uint8_t block, uint8_t code, const Rows& rows) { ui_test::load_glyph(pc_, block, code, rows); }

  test_support::TempFolder drive_c_;
  host::EmulatedPc pc_;
};

TEST_F(ScreenFontTest, RedefinedCharactersBecomeShapesTheRestStayCodePage437) {
  host::GlyphCache cache;
  const host::CharacterTable& rom = cache.update(host::screen_font(pc_.vga()));
  EXPECT_EQ(rom.at(215, 0x07), U'╫');
  EXPECT_EQ(rom.at('A', 0x0F), U'A');
  EXPECT_EQ(rom.at(0xDB, 0x07), U'█');

  load(0, 215, runs({{2, 0xFF}}));
  load(0, 216, runs({{14, 0}, {2, 0xFF}}));
  load(0, 221, runs({{2, 0}, {11, 0xFE}}));
  load(0, 222, runs({{2, 0}, {11, 0x7F}}));
  load(0, 'A', Rows{});  // 'A' blanked
  const host::CharacterTable& table = cache.update(host::screen_font(pc_.vga()));
  EXPECT_EQ(cache.rebuilds(), 2);
  EXPECT_EQ(hex(table.at(215, 0x07)), hex(U'\u2594'));
  EXPECT_EQ(hex(table.at(216, 0x07)), hex(U'\u2581'));
  EXPECT_EQ(hex(table.at(222, 0x0F)), hex(U'\u2590'));
  EXPECT_EQ(hex(table.at(221, 0x0F)), hex(U'\u258C'));
  EXPECT_EQ(table.at('A', 0x07), U' ');
  EXPECT_EQ(table.at('B', 0x07), U'B');
  EXPECT_EQ(table.at(220, 0x07), U'▄') << "unchanged glyphs keep their code page character";

  cache.update(host::screen_font(pc_.vga()));
  EXPECT_EQ(cache.rebuilds(), 2) << "the same font again: nothing worked out";
}

TEST_F(ScreenFontTest, AttributeBitThreeSelectsTheSecondFont) {
  load(1, 'x', runs({{16, 0xFF}}));  // block 1: its 'x' a full block
  pc_.out8(0x3C4, 3), pc_.out8(0x3C5, 0x04);  // character map: A = block 1, B = block 0
  const host::CharacterTable table = host::characters_for(host::screen_font(pc_.vga()));
  EXPECT_EQ(table.at('x', 0x0F), U'█') << "bit 3 set: font A";
  EXPECT_EQ(table.at('x', 0x07), U'x') << "bit 3 clear: font B, the ROM's";
}

}  // namespace
