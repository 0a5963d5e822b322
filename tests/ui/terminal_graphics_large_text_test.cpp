// Text modes past 80x25 (the VESA text modes up to 132x60) in the terminal:
// every cell where it belongs, the cursor on the last cell, touches on the
// right cell.
#include <gtest/gtest.h>

#include "host/ui/terminal_frame.h"
#include "host/ui/terminal_input.h"

namespace {

TEST(TerminalLargeText, EveryCellOfA132x60ScreenIsShown) {
  host::TextScreen s;
  s.cols = 132;
  s.rows = 60;
  for (int i = 0; i < 16; ++i) s.colours[i] = host::Rgb{static_cast<uint8_t>(i), 0, 0};
  for (int row = 0; row < 60; ++row)
    for (int col = 0; col < 132; ++col)
      s.cells.push_back(host::ScreenCell{static_cast<uint8_t>('A' + (row + col) % 26), static_cast<uint8_t>((row * 132 + col) & 0x7F)});
  s.cursor_row = 59;
  s.cursor_col = 131;
  const host::TerminalFrame frame = host::frame_from_screen(s, 132, 60);
  ASSERT_EQ(frame.cols, 132);
  ASSERT_EQ(frame.rows, 60);
  for (const auto& [row, col] : {std::pair{0, 0}, std::pair{0, 131}, std::pair{25, 80}, std::pair{59, 0}, std::pair{59, 131}}) {
    SCOPED_TRACE("cell " + std::to_string(row) + "," + std::to_string(col));
    const host::TerminalCell& cell = frame.at(row, col);
    EXPECT_EQ(cell.ch, static_cast<char32_t>('A' + (row + col) % 26));
    EXPECT_EQ(cell.fg.r, (row * 132 + col) & 0x0F);
    EXPECT_EQ(cell.bg.r, ((row * 132 + col) >> 4) & 0x07);
  }
  EXPECT_TRUE(frame.cursor_visible);
  EXPECT_EQ(frame.cursor_row, 59);
  EXPECT_EQ(frame.cursor_col, 131);

  const host::PointerFraction at = host::pointer_fraction(59, 131, 60, 132);
  EXPECT_DOUBLE_EQ(at.fx, 131.5 / 132);
  EXPECT_DOUBLE_EQ(at.fy, 59.5 / 60);
}

}  // namespace
