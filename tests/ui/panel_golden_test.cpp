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

}  // namespace
