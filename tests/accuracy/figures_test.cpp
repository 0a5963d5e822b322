// The error of a touch in pixels, cells and per cent of the screen, and the
// goal: one cell in a text mode, 1 % of the screen in a graphics mode.
#include <gtest/gtest.h>

#include "tools/accuracy/error_figures.h"

namespace {

using accuracy::TouchSample;

// Each row gives a touch's offset from its proper place and the error expected from it; the sign
// of an offset is dropped, so -8 units down still gives 16 pixels.
struct Case {
  const char* what;
  // Counted from 1 as in A_VIDEO: 4 is mode 03h, 15 is mode 13h.
  int row;
  driver::PointerExtent extent;
  int off_x, off_y;  // pointer units from where the touch belongs
  double pixels, cells, percent;
  bool meets_goal;
};

TEST(AccuracyFigures, PixelsCellsPercentAndTheGoal) {
  // Units scale by mode size over extent: in 03h, 8 of 640 units across 720 pixels make 9 pixels,
  // one cell of 80. Both limits are inclusive, and a text mode passes at 4 % because only cells
  // count there.
  const Case cases[] = {
      {"03h on the spot", 4, {640, 200}, 0, 0, 0, 0, 0, true},
      {"03h one cell across (8 units, 9 pixels)", 4, {640, 200}, 8, 0, 9, 1, 1.25, true},
      {"03h a unit more than a cell", 4, {640, 200}, 9, 0, 10.125, 1.125, 1.40625, false},
      {"03h one cell down (8 units, 16 pixels)", 4, {640, 200}, 0, -8, 16, 1, 4, true},
      {"00h one cell across is 16 units", 1, {640, 200}, 16, 0, 9, 1, 2.5, true},
      {"06h 6 pixels across", 7, {640, 200}, 6, 0, 6, 0.75, 0.9375, true},
      {"06h 7 pixels across", 7, {640, 200}, 7, 0, 7, 0.875, 1.09375, false},
      {"13h 2 pixels down, 1 % of the height", 15, {640, 200}, 0, 2, 2, 0.25, 1, true},
      {"13h 3 pixels down", 15, {640, 200}, 0, 3, 3, 0.375, 1.5, false},
  };
  for (const Case& c : cases) {
    const accuracy::ModeGeometry mode = accuracy::mode_geometry(c.row);
    // The touch belongs at mid-screen, so for 640 by 200 the offsets start from (320, 100).
    const TouchSample sample{{0.5, 0.5}, {c.extent.width / 2 + c.off_x, c.extent.height / 2 + c.off_y}};
    const accuracy::TouchError e = accuracy::touch_error(sample, c.extent, mode);
    EXPECT_DOUBLE_EQ(e.pixels, c.pixels) << c.what;
    EXPECT_DOUBLE_EQ(e.cells, c.cells) << c.what;
    EXPECT_DOUBLE_EQ(e.percent, c.percent) << c.what;
    // The added touch is exact, as both extents divide by 4, so the mean halves while the worst
    // stays. The goal follows the worst: 1.125 cells fails although the mean is 0.5625.
    const accuracy::ErrorFigures f =
        accuracy::error_figures({TouchSample{{0.25, 0.25}, {c.extent.width / 4, c.extent.height / 4}}, sample},
                                c.extent, mode);
    EXPECT_EQ(f.meets_goal, c.meets_goal) << c.what;
    EXPECT_DOUBLE_EQ(f.worst_pixels, c.pixels) << c.what;
    EXPECT_DOUBLE_EQ(f.mean_pixels, c.pixels / 2) << c.what;
  }
}

// An empty list has no error over the limit, yet must not count as a pass.
TEST(AccuracyFigures, NoTouchesMeetNoGoal) {
  EXPECT_FALSE(accuracy::error_figures({}, {640, 200}, accuracy::mode_geometry(4)).meets_goal);
}

}  // namespace
