// Cells on the text screen: text and fills at a place, clipped at the
// edges, frames, saved and restored rectangles, cleared and scrolled regions.
#include "console/screen_cells.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/saved_area.h"
#include "console/text_output.h"
#include "tests/console/console_fixture.h"

namespace {

using console::CellRect;

// The name only groups the tests. The machine pc and the row() and attr() readers used below come
// from the base fixture.
class ScreenCellsTest : public console_test::ConsoleTest {};

// The cursor is parked at 3,4, away from the text, so a write that moved it would show in the last
// two checks.
TEST_F(ScreenCellsTest, TextStandsAtItsCellInItsColourAndTheCursorStays) {
  console::set_cursor(pc, 3, 4);
  console::put_text(pc, 10, 20, "PORT", 0x4E);
  // The slice starts one column before the text and ends one after it, so a write that is too wide
  // spoils a blank.
  EXPECT_EQ(row(10).substr(19, 6), " PORT ");
  // "PORT" fills columns 20 to 23. Columns 19 and 24 must keep the default 0x07, which shows that
  // the colour stops with the text.
  for (int col = 19; col < 25; ++col) EXPECT_EQ(attr(10, col), col >= 20 && col < 24 ? 0x4E : 0x07) << col;
  EXPECT_EQ(pc.text_screen().cursor_row, 3);
  EXPECT_EQ(pc.text_screen().cursor_col, 4);
}

TEST_F(ScreenCellsTest, WhatFallsOffTheScreenIsLeftOut) {
  struct Case {
    int row, column;
    const char* text;
    int shown_row;
    const char* shown;  // the row's text from column 0, as far as it matters
  };
  // Columns run from 0 to 79. Text at 77 has room for three characters, "ABC"; text at -2 loses
  // its first two, so "CDE" starts at column 0.
  const Case cases[] = {
      {0, 77, "ABCDE", 0, "ABC"},   // cut at the right edge, no wrap onto row 1
      {1, -2, "ABCDE", 1, "CDE"},   // cut at the left edge
      {24, 0, "LAST", 24, "LAST"},
  };
  for (const Case& c : cases) {
    // Text left by the case before could satisfy the checks or break the blank-row check, so each
    // case starts on an empty screen.
    console::clear_screen(pc);
    console::put_text(pc, c.row, c.column, c.text, 0x1F);
    // A negative column cast to size_t becomes a huge offset, at which substr throws. Text cut on
    // the left is therefore read from column 0.
    const std::string shown = c.column >= 0 ? row(c.shown_row).substr(static_cast<size_t>(c.column), std::string(c.shown).size())
                                            : row(c.shown_row).substr(0, std::string(c.shown).size());
    EXPECT_EQ(shown, c.shown) << c.text << " at " << c.row << "," << c.column;
    // The row below must start blank. Row 24 has none below it, so there the check looks at row 0,
    // where text wrapped round the screen would land.
    EXPECT_EQ(row(c.row + 1 < 25 ? c.row + 1 : 0).substr(0, 2), "  ") << "nothing wrapped";
  }
  // Rows off the screen change nothing, and nothing breaks.
  const std::string before = pc.text_screen().text();
  // Rows 25 and -1 are the first ones outside the screen at either end, and column 90 lies past
  // the right edge. The text must match the copy taken before.
  console::put_text(pc, 25, 0, "BELOW", 0x1F);
  console::put_text(pc, -1, 0, "ABOVE", 0x1F);
  console::put_repeated(pc, 3, 90, 'x', 5, 0x1F);
  EXPECT_EQ(pc.text_screen().text(), before);
}

TEST_F(ScreenCellsTest, FramesFromEightEdgesWithAnOptionalFill) {
  // Both corners of a CellRect are inside it, so this dots 7 rows by 10 columns. The frame drawn
  // next has dots on every side, and a stray cell would stand out.
  console::fill_cells(pc, CellRect{0, 0, 6, 9}, '.', 0x07);
  // The frame covers rows 1 to 4 and columns 1 to 6. The inside keeps both its dots and its 0x07,
  // since this style brings no fill.
  console::draw_frame(pc, CellRect{1, 1, 4, 6}, console::kDoubleFrame, 0x3F);
  EXPECT_EQ(row(1).substr(0, 8), ".\xC9\xCD\xCD\xCD\xCD\xBB.");
  EXPECT_EQ(row(2).substr(0, 8), ".\xBA....\xBA.") << "no fill: the inside stays";
  EXPECT_EQ(row(4).substr(0, 8), ".\xC8\xCD\xCD\xCD\xCD\xBC.");
  EXPECT_EQ(attr(1, 1), 0x3F);
  EXPECT_EQ(attr(2, 2), 0x07);

  // The first eight characters run clockwise from the top left corner: a, top edge b, c, right
  // edge d, e, bottom edge f, g, left edge h. The ninth, here a blank, fills the inside.
  console::draw_frame(pc, CellRect{1, 1, 4, 6}, "abcdefgh ", 0x1E);
  EXPECT_EQ(row(1).substr(1, 6), "abbbbc");
  EXPECT_EQ(row(2).substr(1, 6), "h    d");
  EXPECT_EQ(row(4).substr(1, 6), "gffffe");
  EXPECT_EQ(attr(3, 3), 0x1E) << "the fill takes the frame's colour";
}

TEST_F(ScreenCellsTest, SavedCellsComeBackWithTheirColours) {
  console::put_text(pc, 5, 10, "under", 0x4E);
  // Rows 4 to 6 and columns 8 to 16 make 3 rows of 9 cells. The text at 5,10 lies inside with
  // cells around it.
  const CellRect rect{4, 8, 6, 16};
  std::vector<uint8_t> saved(rect.bytes());
  ASSERT_TRUE(console::save_cells(pc, rect, saved));
  // Cells are kept row by row, character first and then attribute. Cell 5,10 is in the second row
  // and third column of the rectangle, so it starts at byte (1 * 9 + 2) * 2 = 22 and its colour is
  // byte 23.
  EXPECT_EQ(saved[(1 * 9 + 2) * 2], 'u');
  EXPECT_EQ(saved[(1 * 9 + 2) * 2 + 1], 0x4E);
  const std::string before = pc.text_screen().text();
  console::fill_cells(pc, rect, '#', 0x70);
  ASSERT_TRUE(console::restore_cells(pc, rect, saved));
  EXPECT_EQ(pc.text_screen().text(), before);
  EXPECT_EQ(attr(5, 10), 0x4E);

  // One byte too few must make both calls fail. The 0xAA filling shows that the refused save wrote
  // no part of the rectangle first.
  std::vector<uint8_t> too_small(rect.bytes() - 1, 0xAA);
  EXPECT_FALSE(console::save_cells(pc, rect, too_small));
  EXPECT_FALSE(console::restore_cells(pc, rect, too_small));
  EXPECT_EQ(too_small, std::vector<uint8_t>(rect.bytes() - 1, 0xAA));
}

TEST_F(ScreenCellsTest, ASavedAreaPutsBackTheRectangleItKeptAndNothingWhenItKeptNothing) {
  console::put_text(pc, 5, 10, "under", 0x4E);
  const CellRect rect{4, 8, 6, 16};
  // The ten spare bytes hold 0xAA, so a save that ran past the rectangle's own cells would change
  // the first of them.
  std::vector<uint8_t> buffer(rect.bytes() + 10, 0xAA);
  const std::string before = pc.text_screen().text();
  const console::SavedArea area = console::save_area(pc, rect, buffer);
  ASSERT_TRUE(area.held());
  EXPECT_EQ(area.cells.size(), rect.bytes());
  EXPECT_EQ(buffer[rect.bytes()], 0xAA) << "nothing past the rectangle's cells";
  console::fill_cells(pc, rect, '#', 0x70);
  console::restore_area(pc, area);
  EXPECT_EQ(pc.text_screen().text(), before);
  EXPECT_EQ(attr(5, 10), 0x4E);

  std::vector<uint8_t> too_small(rect.bytes() - 1, 0xAA);
  // A buffer that is too small gives an area that holds nothing. Restoring it must be harmless, so
  // a caller need not test held() first.
  const console::SavedArea none = console::save_area(pc, rect, too_small);
  EXPECT_FALSE(none.held());
  // The hashes are drawn again after the failed save. Row 5 must still show nine of them, columns
  // 8 to 16, after the restore.
  console::fill_cells(pc, rect, '#', 0x70);
  console::restore_area(pc, none);
  EXPECT_EQ(row(5).substr(8, 9), "#########");
}

TEST_F(ScreenCellsTest, RegionsClearAndScrollInsideTheirBounds) {
  // Row 0 holds ten A's, row 1 ten B's and so on to Y, so a letter tells which row a cell came
  // from.
  for (int r = 0; r < 25; ++r) console::put_text(pc, r, 0, std::string(10, static_cast<char>('A' + r)), 0x07);
  // Rows 2 to 5 move up by one in columns 2 to 6 only. Row 2 takes five D's from row 3 between its
  // own C's, and row 5, left empty, gets blanks in 0x1F.
  console::scroll_region_up(pc, CellRect{2, 2, 5, 6}, 1, 0x1F);
  EXPECT_EQ(row(2).substr(0, 10), "CCDDDDDCCC");
  EXPECT_EQ(row(4).substr(0, 10), "EEFFFFFEEE");
  EXPECT_EQ(row(5).substr(0, 10), "FF     FFF");
  EXPECT_EQ(attr(5, 2), 0x1F);
  EXPECT_EQ(attr(5, 1), 0x07);

  const std::string before = pc.text_screen().text();
  // The BIOS scroll call takes a count of 0 as an order to clear the whole window, so zero lines
  // needs a check of its own.
  console::scroll_region_up(pc, CellRect{2, 2, 5, 6}, 0, 0x1F);
  EXPECT_EQ(pc.text_screen().text(), before) << "no lines: no change";

  // The rectangle ends at row 1, column 3, and that cell takes the new colour. Column 4 is the
  // first one outside and keeps its own.
  console::clear_region(pc, CellRect{0, 0, 1, 3}, 0x2E);
  EXPECT_EQ(row(0).substr(0, 6), "    AA");
  EXPECT_EQ(attr(1, 3), 0x2E);
  EXPECT_EQ(attr(1, 4), 0x07);
}

}  // namespace
