// Texts and targets laid over a graphics picture scaled into the terminal:
// each line whole, one character a cell, centred where the picture has it,
// moved off a row another line holds; the smudge of the scaled glyphs
// cleared; a target as one marker cell; clicks on them touch what they show.
#include "host/ui/terminal_graphics_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr host::Rgb kCyan{0, 170, 170}, kWhite{255, 255, 255}, kRed{255, 0, 0}, kSmudge{90, 90, 90};

// 640 x 480 on 80 x 25 with the status line: 64 x 48 half blocks from column 8.
constexpr host::PictureArea kArea{8, 0, 64, 48};

host::Frame picture(host::Rgb colour, int width = 640, int height = 480) {
  host::Frame f;
  f.width = width;
  f.height = height;
  f.pixels.assign(static_cast<size_t>(width * height), colour);
  return f;
}

// A terminal whose picture cells all show a smudge.
host::TerminalFrame smudged() {
  host::TerminalFrame frame(80, 25);
  for (host::TerminalCell& cell : frame.cells) {
    cell.plain = false;
    cell.ch = U'▀';
    cell.fg = kSmudge;
    cell.bg = kCyan;
  }
  return frame;
}

host::TextLine line(int x, int y, std::string text, int width = 8, int height = 15) {
  const size_t n = text.size();
  return host::TextLine{x, y, width, height, std::move(text), std::vector<host::Rgb>(n, kWhite),
                        std::vector<host::Rgb>(n, kCyan)};
}

std::u32string row_text(const host::TerminalFrame& frame, int row, int col, int n) {
  std::u32string out;
  for (int c = col; c < col + n; ++c) out += frame.at(row, c).ch;
  return out;
}

TEST(TerminalGraphicsText, ALineIsWrittenWholeWhereThePictureHasIt) {
  host::TerminalFrame frame = smudged();
  host::CellOverlay overlay;
  const std::string text = "VESA BIOS Extension Mode #101 Graph 640x480";  // 43 characters
  // x 144 to 488 is columns 8 + 14.4 to 8 + 48.8: centred on column 39.6, from 18.
  host::lay_text_lines(frame, kArea, picture(kCyan), {line(144, 150, text)}, false, overlay);
  // y 150 + 7.5 is on row 7.
  EXPECT_EQ(row_text(frame, 7, 18, 43), std::u32string(text.begin(), text.end()));
  EXPECT_EQ(frame.at(7, 18).fg, kWhite);
  EXPECT_EQ(frame.at(7, 18).bg, kCyan);
  // Row 8 shows the bottom of the glyphs (y 160 to 165): cleared, as is the
  // cell left of the text under its first pixels.
  EXPECT_EQ(frame.at(8, 30).ch, U' ');
  EXPECT_EQ(frame.at(8, 30).bg, kCyan);
  EXPECT_EQ(frame.at(9, 30).ch, U'▀') << "below the text the picture stays";
  EXPECT_EQ(frame.at(7, 17).ch, U'▀') << "left of the text's pixels the picture stays";
  // A click on a letter touches the middle of that letter's glyph.
  const auto at = overlay.fraction(7, 18 + 5);
  ASSERT_TRUE(at);
  EXPECT_DOUBLE_EQ(at->fx, (144 + 5 * 8 + 4) / 640.0);
  EXPECT_DOUBLE_EQ(at->fy, (150 + 7.5) / 480.0);
}

TEST(TerminalGraphicsText, LinesThatMeetOnARowMoveApart) {
  host::TerminalFrame frame = smudged();
  host::CellOverlay overlay;
  // Message lines 16 pixels apart at 1:10: their middles (207.5, 223.5,
  // 239.5) fall on rows 10, 11 and 11; the third goes below. A line beside
  // them on row 11 with room between keeps its row. From one left pixel,
  // the three keep one left edge: that of the longest, centred (x 200 to
  // 248 is columns 28 to 32.8, six characters from 27).
  host::lay_text_lines(frame, kArea, picture(kCyan),
                       {line(200, 200, "first"), line(200, 216, "second"), line(560, 216, "beside"), line(200, 232, "third")},
                       false, overlay);
  EXPECT_EQ(row_text(frame, 10, 27, 5), U"first");
  EXPECT_EQ(row_text(frame, 11, 27, 6), U"second");
  EXPECT_EQ(row_text(frame, 11, 63, 6), U"beside");
  EXPECT_EQ(row_text(frame, 12, 27, 5), U"third");
  // Clicked where it went, the moved line still touches its own glyphs.
  const auto at = overlay.fraction(12, 27);
  ASSERT_TRUE(at);
  EXPECT_DOUBLE_EQ(at->fy, (232 + 7.5) / 480.0);
}

TEST(TerminalGraphicsText, ALineWiderThanThePictureKeepsToIt) {
  host::TerminalFrame frame = smudged();
  host::CellOverlay overlay;
  host::lay_text_lines(frame, kArea, picture(kCyan), {line(0, 0, std::string(100, 'x'))}, false, overlay);
  EXPECT_EQ(row_text(frame, 0, 8, 64), std::u32string(64, U'x'));
  EXPECT_NE(frame.at(0, 7).ch, U'x');
  EXPECT_NE(frame.at(0, 72).ch, U'x');
}

struct Target {
  const char* name;
  host::NotedTarget target;
};

void PrintTo(const Target& t, std::ostream* os) { *os << t.name; }

class TargetMarker : public ::testing::TestWithParam<Target> {};

// The pixel screen's top-left target: a red box of 17 x 33 pixels with its
// cross centred at 8, 16; noted in pixels, or as the corner of cell 1, 1 of
// the BIOS's 80 x 30 grid, the same place.
TEST_P(TargetMarker, IsOneCellInTheTargetsColour) {
  host::Frame glass = picture(kCyan);
  for (int y = 0; y <= 32; ++y)
    for (int x = 0; x <= 16; ++x)
      if (x == 0 || x == 16 || y == 0 || y == 32 || x == 8 || y == 16) glass.pixels[static_cast<size_t>(y * 640 + x)] = kRed;
  host::TerminalFrame frame = smudged();
  host::CellOverlay overlay;
  host::lay_target_markers(frame, kArea, glass, {GetParam().target}, 80, 30, false, overlay);
  EXPECT_EQ(frame.at(0, 8).ch, U'┼');
  EXPECT_EQ(frame.at(0, 8).bg, kRed);
  EXPECT_EQ(frame.at(0, 8).fg, kCyan);
  // The rest of the box's blur is gone, the picture beside it stays.
  EXPECT_EQ(frame.at(1, 9).ch, U' ');
  EXPECT_EQ(frame.at(0, 10).ch, U'▀');
  const auto at = overlay.fraction(0, 8);
  ASSERT_TRUE(at);
  EXPECT_DOUBLE_EQ(at->fx, 8 / 640.0);
  EXPECT_DOUBLE_EQ(at->fy, 16 / 480.0);
}

INSTANTIATE_TEST_SUITE_P(Notes, TargetMarker,
                         ::testing::Values(Target{"in_pixels", {false, 8, 16, 8, 16}},
                                           Target{"in_cells", {true, 1, 1, 1, 1}}),
                         [](const auto& case_info) { return std::string(case_info.param.name); });

}  // namespace
