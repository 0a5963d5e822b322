// Noted texts as the scripts read them: pieces of one line joined, and the
// lines written into the character grid where the glass shows them.
#include "host/ui/text_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/ui/screen_text.h"

namespace {

host::NotedText noted(int x, int y, std::string text, int width = 8, int height = 15) {
  host::NotedText t;
  t.x = x, t.y = y, t.cell_width = width, t.cell_height = height;
  t.text = std::move(text);
  return t;
}

struct Pieces {
  const char* name;
  std::vector<host::NotedText> texts;
  std::vector<std::string> lines;
};

void PrintTo(const Pieces& p, std::ostream* os) { *os << p.name; }

class TextLines : public ::testing::TestWithParam<Pieces> {};

TEST_P(TextLines, JoinWhatFollowsOnOneBaseline) {
  std::vector<std::string> got;
  for (const host::TextLine& line : host::text_lines(GetParam().texts)) got.push_back(line.text);
  EXPECT_EQ(got, GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TextLines,
    ::testing::Values(
        // The touch test's label drawn over its help line, in any order.
        Pieces{"a_label_in_a_line", {noted(320, 400, "to Exit Test"), noted(224, 400, "Press"), noted(272, 400, "[ESC]")},
               {"Press [ESC] to Exit Test"}},
        Pieces{"lines_top_to_bottom", {noted(0, 216, "second"), noted(0, 200, "first")}, {"first", "second"}},
        Pieces{"two_blanks_apart_or_more", {noted(0, 0, "left"), noted(48, 0, "right")}, {"left", "right"}},
        Pieces{"another_glyph_size", {noted(0, 0, "left"), noted(40, 0, "right", 12, 24)}, {"left", "right"}}),
    [](const auto& case_info) { return std::string(case_info.param.name); });

// 640 x 480 on the BIOS grid of 80 x 30: cells of 8 x 16 pixels.
host::TextScreen bios_grid(int cols, int rows) {
  host::TextScreen s;
  s.text_mode = false;
  s.bios_cells = true;
  s.cols = cols;
  s.rows = rows;
  s.cells.assign(static_cast<size_t>(cols * rows), host::ScreenCell{' ', 0});
  return s;
}

host::ScreenNotes notes(std::vector<host::NotedText> texts, int width, int height) {
  host::ScreenNotes n;
  n.texts = std::move(texts);
  n.width = width;
  n.height = height;
  return n;
}

TEST(NotedTextsInTheGrid, StandWhereTheGlassShowsThem) {
  host::TextScreen screen = bios_grid(80, 30);
  screen.cells[12 * 80 + 40] = host::ScreenCell{'X', 7};  // the BIOS's own character stays
  const host::TextScreen read = host::with_noted_texts(
      screen, notes({noted(152, 200, "Please touch"), noted(250, 100, "CALIBRATION", 13, 24)}, 640, 480));
  // y 200 + 7.5 is on row 12; x 152 is column 19.
  EXPECT_EQ(host::screen_row_utf8(read, 12).substr(19, 22), "Please touch         X");
  // 13-pixel glyphs: one letter a cell from column 31 (x 250), on row 7 (y 112).
  EXPECT_EQ(host::screen_row_utf8(read, 7).substr(31, 11), "CALIBRATION");
}

TEST(NotedTextsInTheGrid, WordsOfWideGlyphsStandUnderTheirFirstLetter) {
  const host::TextScreen read =
      host::with_noted_texts(bios_grid(160, 64), notes({noted(496, 900, "Press [ESC]", 12, 24)}, 1280, 1024));
  // Row 57 holds y 912. "[ESC]" starts at x 496 + 6 x 12 = 568: column 71,
  // where touch-cell touches it.
  EXPECT_EQ(host::screen_row_utf8(read, 57).substr(62, 14), "Press    [ESC]");
}

TEST(NotedTextsInTheGrid, AScreenWithoutABiosGridGetsOne) {
  host::TextScreen screen;
  screen.text_mode = false;
  for (const auto& [width, height, cols, rows] : {std::array{320, 200, 40, 25}, std::array{800, 600, 100, 37}}) {
    SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
    const host::TextScreen read = host::with_noted_texts(screen, notes({noted(8, 0, "OK")}, width, height));
    EXPECT_EQ(read.cols, cols);
    EXPECT_EQ(read.rows, rows);
    EXPECT_EQ(host::screen_row_utf8(read, 0).substr(0, 3), " OK");
  }
}

TEST(NotedTextsInTheGrid, TextModesAreTheirOwnCells) {
  host::TextScreen screen;
  screen.cells.assign(80 * 25, host::ScreenCell{' ', 7});
  const host::TextScreen read = host::with_noted_texts(screen, notes({noted(0, 0, "stale")}, 720, 400));
  EXPECT_EQ(read.cells, screen.cells);
}

}  // namespace
