/*
 * Checks how frame_from_screen turns an emulated screen into a grid of terminal cells of a
 * requested size. The tests build a screen, place characters with put, then read back cells and
 * the cursor from the frame. The terminal may be smaller than the screen, the same size or larger,
 * and the screen may also be in a graphics mode.
 */
#include "host/ui/terminal_frame.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using host::frame_from_screen;
using host::Rgb;
using host::ScreenCell;
using host::TerminalCell;
using host::TextScreen;

// A screen whose colours are told apart by their red channel: colour i is (i, 0, 0).
TextScreen screen(int cols, int rows) {
  TextScreen s;
  s.cols = cols;
  s.rows = rows;
  s.cells.assign(static_cast<size_t>(cols * rows), ScreenCell{});
  for (int i = 0; i < 16; ++i) s.colours[i] = Rgb{static_cast<uint8_t>(i), 0, 0};
  // Off by default, so a test that is about a visible cursor has to switch it on and place it.
  s.cursor_visible = false;
  return s;
}

void put(TextScreen& s, int row, int col, uint8_t ch, uint8_t attr) {
  // Cells lie row by row. Nothing checks the position, so it must be inside the screen.
  s.cells[static_cast<size_t>(row * s.cols + col)] = ScreenCell{ch, attr};
}

TEST(TerminalFrame, AttributeGivesColoursAndBlink) {
  const struct {
    uint8_t attr;
    bool blink_enabled;
    // These are colour numbers: the low four bits of the attribute give fg, the next three bg.
    // 0x9E is fg 14 with a high digit of 9, which is bg 1 plus blink, or bg 9 when blinking is
    // off.
    int fg, bg;
    bool blink;
  } cases[] = {
      {0x07, true, 7, 0, false},
      {0x70, true, 0, 7, false},
      {0x1F, true, 15, 1, false},
      {0x9E, true, 14, 1, true},    // bit 7 blinks
      {0x9E, false, 14, 9, false},  // bit 7 is a bright background
      {0xFF, false, 15, 15, false},
  };
  for (const auto& c : cases) {
    TextScreen s = screen(2, 1);
    s.blink_enabled = c.blink_enabled;
    put(s, 0, 1, 0xDB, c.attr);
    const TerminalCell cell = frame_from_screen(s, 2, 1).at(0, 1);
    SCOPED_TRACE("attr " + std::to_string(c.attr) + (c.blink_enabled ? " blink on" : " blink off"));
    EXPECT_EQ(cell.ch, U'█');
    EXPECT_FALSE(cell.plain);
    EXPECT_EQ(cell.fg.r, c.fg);
    EXPECT_EQ(cell.bg.r, c.bg);
    EXPECT_EQ(cell.blink, c.blink);
  }
}

TEST(TerminalFrame, SmallerTerminalShowsTheTopLeft) {
  TextScreen s = screen(80, 25);
  put(s, 0, 0, 'A', 0x07);
  put(s, 9, 39, 'B', 0x07);
  put(s, 9, 40, 'C', 0x07);
  put(s, 10, 0, 'D', 0x07);
  s.cursor_visible = true;
  // Column 5 would fit in 40 columns, but row 12 is below the last shown row, 9; one coordinate
  // outside is enough to hide the cursor.
  s.cursor_row = 12;
  s.cursor_col = 5;
  const auto frame = frame_from_screen(s, 40, 10);
  ASSERT_EQ(frame.cols, 40);
  ASSERT_EQ(frame.rows, 10);
  EXPECT_EQ(frame.at(0, 0).ch, U'A');
  EXPECT_EQ(frame.at(9, 39).ch, U'B');
  EXPECT_FALSE(frame.cursor_visible) << "the cursor is outside what is shown";
}

TEST(TerminalFrame, LargerTerminalLeavesTheRestBlank) {
  TextScreen s = screen(4, 2);
  for (int row = 0; row < 2; ++row)
    for (int col = 0; col < 4; ++col) put(s, row, col, 'x', 0x1F);
  s.cursor_visible = true;
  s.cursor_row = 1;
  s.cursor_col = 3;
  const auto frame = frame_from_screen(s, 6, 3);
  EXPECT_FALSE(frame.at(1, 3).plain);
  // Column 4 and row 2 are the first ones past the 4 by 2 screen. They must equal a default cell,
  // not repeat the 0x1F colours next to them.
  EXPECT_EQ(frame.at(1, 4), TerminalCell{});
  EXPECT_EQ(frame.at(2, 0), TerminalCell{});
  EXPECT_TRUE(frame.cursor_visible);
  EXPECT_EQ(frame.cursor_row, 1);
  EXPECT_EQ(frame.cursor_col, 3);
}

TEST(TerminalFrame, HiddenCursorStaysHidden) {
  TextScreen s = screen(4, 2);
  s.cursor_visible = false;
  EXPECT_FALSE(frame_from_screen(s, 4, 2).cursor_visible);
}

TEST(TerminalFrame, ScreenShortOfCellsShowsBlanks) {
  TextScreen s = screen(4, 2);
  // Three cells remain of the eight that 4 by 2 needs. Cell 1,3 has index 7, so it must come out
  // blank rather than be read past the end.
  s.cells.resize(3);
  const auto frame = frame_from_screen(s, 4, 2);
  EXPECT_EQ(frame.at(1, 3).ch, U' ');
}

TEST(TerminalFrame, GraphicsModeShowsACentredNote) {
  TextScreen s = screen(80, 25);
  s.text_mode = false;
  s.mode = 0x12;
  put(s, 0, 0, 'Z', 0x07);
  const auto frame = frame_from_screen(s, 33, 5);
  std::u32string middle;
  for (int col = 0; col < 33; ++col) middle += frame.at(2, col).ch;
  // The note has 13 characters, leaving 20 of the 33 columns, 10 on each side. It stands in row 2,
  // the middle of 5.
  EXPECT_EQ(middle, U"          graphics mode          ");
  EXPECT_EQ(frame.at(0, 0), TerminalCell{});
  EXPECT_FALSE(frame.cursor_visible);
}

}  // namespace
