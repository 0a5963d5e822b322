// The control panel's main screen as the display shows it, pixel for pixel:
// the part where its redefined characters (the rule above the status bar,
// the lamp halves) and the pushed-out button with its shadows meet, which
// no check of the cells can see.
#include <gtest/gtest.h>

#include "tests/panel/scripted_panel_fixture.h"
#include "tests/ui/png_read_back.h"

namespace {

using namespace panel_test;

// Text rows r1-r2 and columns c1-c2 of a 720x400 text-mode frame (9x16 cells).
host::Frame cells(const host::Frame& frame, int r1, int c1, int r2, int c2) {
  host::Frame part;
  part.width = (c2 - c1 + 1) * 9;
  part.height = (r2 - r1 + 1) * 16;
  for (int y = r1 * 16; y < (r2 + 1) * 16; ++y)
    for (int x = c1 * 9; x < (c2 + 1) * 9; ++x) part.pixels.push_back(frame.pixels[static_cast<size_t>(y * frame.width + x)]);
  return part;
}

class PanelPicture : public ScriptedPanelTest {};

TEST_F(PanelPicture, TheLowerRightOfTheMainScreenMatchesItsGoldenImage) {
  start(default_block());
  host::Frame frame;
  EXPECT_EQ(run({main_menu(), act("take the picture", [&frame](host::EmulatedPc& p) { frame = p.frame(); }),
                 key("Esc")}),
            0);
  ASSERT_EQ(frame.width, 720);
  ASSERT_EQ(frame.height, 400);
  // Rows 17-24, columns 44-79: the group frame's corner, "Save & Exit"
  // highlighted with its shadows, the rule, "BUTTONS:" and the three lamps off.
  EXPECT_EQ(test_png::differs_from_golden(cells(frame, 17, 44, 24, 79), "panel_main_corner.png"), "");
}

// The rule under the title, the rule above the status bar and the lamp
// halves are the program's own patterns, scan line for scan line.
TEST_F(PanelPicture, TheRedefinedCharactersDrawTheirPatterns) {
  start(default_block());
  host::Frame frame;
  host::TextScreen screen;
  EXPECT_EQ(run({main_menu([&screen](const host::TextScreen& s) { screen = s; }),
                 act("take the picture", [&frame](host::EmulatedPc& p) { frame = p.frame(); }), key("Esc")}),
            0);
  ASSERT_EQ(frame.width, 720);
  const auto pixel = [&frame](int x, int y) { return frame.pixels[static_cast<size_t>(y * frame.width + x)]; };
  const auto colour = [&screen](int index) { return screen.colours[static_cast<size_t>(index)]; };
  // Character 215 at row 1 in 8/3: its two top scan lines lit.
  // Character 216 at row 23 in 5/3: scan lines 14 and 15 lit.
  for (int x = 0; x < 8; ++x) {
    for (int line = 0; line < 16; ++line) {
      SCOPED_TRACE("x " + std::to_string(x) + ", scan line " + std::to_string(line));
      EXPECT_EQ(pixel(x, 16 + line), colour(line < 2 ? 8 : 3));
      EXPECT_EQ(pixel(x, 23 * 16 + line), colour(line == 14 || line == 15 ? 5 : 3));
    }
  }
  // Lamp 1, off (2/5): 222 lights pixels 1-7 and 221 pixels 0-6 of scan lines 2-12.
  const int left = 73 * 9, right = 74 * 9;
  for (int line = 0; line < 16; ++line) {
    SCOPED_TRACE("scan line " + std::to_string(line));
    const bool lit_line = line >= 2 && line <= 12;
    for (int x = 0; x < 8; ++x) {
      EXPECT_EQ(pixel(left + x, 24 * 16 + line), colour(lit_line && x >= 1 ? 2 : 5)) << "222, pixel " << x;
      EXPECT_EQ(pixel(right + x, 24 * 16 + line), colour(lit_line && x <= 6 ? 2 : 5)) << "221, pixel " << x;
    }
  }
}

}  // namespace
