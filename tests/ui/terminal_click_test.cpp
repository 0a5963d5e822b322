// Where a terminal click touches the glass: reports outside the terminal
// ignored, pixel reports exact, and a cell click on any cell that shows part
// of a noted target taken to the target's centre.
#include "host/ui/terminal_click.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using host::NotedTarget;
using host::PointerFraction;
using host::TerminalEvent;

// A press as the terminal reports it, counted from 0. With `pixels` set, `row` and `col` are pixel
// positions, y and x, instead of cells.
TerminalEvent report(int row, int col, bool pixels) {
  TerminalEvent e{TerminalEvent::Kind::press, 0, row, col};
  e.pixels = pixels;
  return e;
}

TEST(TerminalClick, SpotOfAReport) {
  const host::TerminalSize cells_only{80, 25, 0, 0};
  const host::TerminalSize unknown{};
  const host::TerminalSize pixels{80, 25, 640, 400};   // 8 x 16 pixels a cell
  // 484 / 80 and 329 / 25 are rounded down to whole pixels, 6 and 13. The cells then fill 480 x
  // 325, and the 4 pixels left over each way are the border. Pixels count from the first cell, so
  // 479 is the last column of the text and 480 already border.
  const host::TerminalSize bordered{80, 25, 484, 329};  // 6 x 13 a cell and a border of 2 round them
  const struct {
    const char* what;
    host::TerminalSize size;
    int row, col;
    bool pixels;
    bool found;
    int spot_row, spot_col;
    double y, x;
  } cases[] = {
      {"a cell", cells_only, 12, 40, false, true, 12, 40, 12.5, 40.5},
      {"the last cell", cells_only, 24, 79, false, true, 24, 79, 24.5, 79.5},
      {"a column beyond the terminal", cells_only, 0, 80, false, false, 0, 0, 0, 0},
      {"a row beyond the terminal", cells_only, 25, 0, false, false, 0, 0, 0, 0},
      {"a cell before the first", cells_only, -1, 3, false, false, 0, 0, 0, 0},
      {"any cell while the size is unknown", unknown, 30, 200, false, true, 30, 200, 30.5, 200.5},
      {"the first pixel", pixels, 0, 0, true, true, 0, 0, 0.5 / 16, 0.5 / 8},
      {"a pixel inside a cell", pixels, 200, 331, true, true, 12, 41, 200.5 / 16, 331.5 / 8},
      {"the last pixel", pixels, 399, 639, true, true, 24, 79, 399.5 / 16, 639.5 / 8},
      {"a pixel right of the text", pixels, 0, 640, true, false, 0, 0, 0, 0},
      {"a pixel below the text", pixels, 400, 0, true, false, 0, 0, 0, 0},
      {"a pixel on the border left of the text", pixels, 5, -2, true, false, 0, 0, 0, 0},
      {"cells of whole pixels inside a border", bordered, 324, 479, true, true, 24, 79, 324.5 / 13, 479.5 / 6},
      {"the border right of the cells", bordered, 10, 480, true, false, 0, 0, 0, 0},
      {"pixels while the pixel size is unknown", cells_only, 10, 10, true, false, 0, 0, 0, 0},
      {"pixels while the cells are unknown", host::TerminalSize{0, 0, 640, 400}, 10, 10, true, false, 0, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto spot = host::terminal_spot(report(c.row, c.col, c.pixels), c.size);
    // ASSERT, because the fields below may be read only if there is a spot. Cases that expect none
    // end at the `continue`.
    ASSERT_EQ(spot.has_value(), c.found);
    if (!spot) continue;
    EXPECT_EQ(spot->row, c.spot_row);
    EXPECT_EQ(spot->col, c.spot_col);
    EXPECT_DOUBLE_EQ(spot->y, c.y);
    EXPECT_DOUBLE_EQ(spot->x, c.x);
    // Only a pixel report is exact; a cell report may lie anywhere in its cell.
    EXPECT_EQ(spot->exact, c.pixels);
  }
}

// A point is turned into a fraction of the glass without adding half a cell: (1, 1) in the text is
// the corner 1/80, 1/25. Points outside are pulled to the nearest edge, so row 26.5 of 25 gives 1.
TEST(TerminalClick, ExactSpotsOnTheGlass) {
  host::TextView text;  // 80x25 cell for cell
  text.screen_cols = text.cols = 80;
  text.screen_rows = text.rows = 25;
  // The picture begins at column 8 and is 64 columns wide. Its 48 rows are half cells, two to a
  // terminal row, so y = 0.825 is picture row 1.65, and y = 24.5 would be row 49, past the end,
  // and gives 1.
  const host::PictureArea picture{8, 0, 64, 48};  // 640x480 on 80x25
  const struct {
    const char* what;
    bool on_picture;
    double y, x;
    double fx, fy;
  } cases[] = {
      {"a text corner between cells", false, 1, 1, 1.0 / 80, 1.0 / 25},
      {"inside a text cell", false, 12.25, 40.75, 40.75 / 80, 12.25 / 25},
      {"below the text", false, 26.5, 40, 0.5, 1},
      {"on the picture", true, 0.825, 8 + 0.85, 0.85 / 64, 1.65 / 48},
      {"left of the picture", true, 3, 2, 0, 6.0 / 48},
      {"right of it on the status line", true, 24.5, 79, 1, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const PointerFraction f =
        c.on_picture ? host::picture_point_fraction(picture, c.y, c.x) : host::view_point_fraction(text, c.y, c.x);
    EXPECT_DOUBLE_EQ(f.fx, c.fx);
    EXPECT_DOUBLE_EQ(f.fy, c.fy);
  }
}

TEST(TerminalClick, PartOfTheGlassACellShows) {
  // Terminal column 1 covers screen columns from 1 * 132 / 80 = 1.65 to 2 * 132 / 80 = 3.3.
  // Rounded down to whole cells that is columns 1 and 2, the area from 1/132 to 3/132.
  host::TextView scaled;  // 132x25 on 80 columns
  scaled.screen_cols = 132;
  scaled.screen_rows = 25;
  scaled.cols = 80;
  scaled.rows = 25;
  // Terminal row 23 would show picture rows 46 and 47, but 46 is the last of 47, so the area has
  // to stop at 1 and not at 48/47.
  const host::PictureArea picture{8, 0, 64, 47};  // the last cell row half a picture row
  const struct {
    const char* what;
    host::GlassArea got, want;
  } cases[] = {
      {"a scaled text cell: its block of screen cells", host::view_cell_area(scaled, 3, 1),
       {1.0 / 132, 3.0 / 25, 3.0 / 132, 4.0 / 25}},
      {"a picture cell", host::picture_cell_area(picture, 1, 9), {1.0 / 64, 2.0 / 47, 2.0 / 64, 4.0 / 47}},
      {"the picture's last half row", host::picture_cell_area(picture, 23, 8), {0, 46.0 / 47, 1.0 / 64, 1}},
      {"beside the picture: nothing", host::picture_cell_area(picture, 5, 7), {}},
  };
  // The areas were worked out when the table was built; here the four edges are only compared, as
  // fractions of the glass.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_DOUBLE_EQ(c.got.left, c.want.left);
    EXPECT_DOUBLE_EQ(c.got.top, c.want.top);
    EXPECT_DOUBLE_EQ(c.got.right, c.want.right);
    EXPECT_DOUBLE_EQ(c.got.bottom, c.want.bottom);
  }
}

// The calibration's own targets: mode 03h's top-left one (cells 0-1 of rows
// 0-1, centre the corner at cell 1, 1), mode 12h's on the 80x30 grid of a
// 640x480 picture, and a 256-colour pixel screen's (17 x 33 pixels round
// pixel 8, 16).
TEST(TerminalClick, ACellShowingPartOfATargetTouchesItsCentre) {
  // A target holds whether it is counted in cells, its centre as x and y, and its reach to each
  // side. Centre 79, 24 with reach 1 covers columns 78 and 79 and rows 23 and 24.
  const std::vector<NotedTarget> text_targets{{true, 1, 1, 1, 1}, {true, 79, 24, 1, 1}};
  // The units give the grid in cells and the picture in pixels. The zeros say that the pixel size
  // is not known, so a target counted in pixels cannot be placed with them, as the last case
  // checks.
  const host::TargetUnits text_units{80, 25, 0, 0};
  host::TextScreen screen;
  screen.cells.resize(80 * 25);
  const host::TextView text = host::text_view(screen, 80, 25);

  const host::PictureArea picture{8, 0, 64, 48};  // a terminal cell 10 x 20 pixels
  // A grid cell is 8 x 16 pixels here, so this target covers pixels 0-15 by 0-31. Terminal cell 1,
  // 9 shows pixels 10-19 by 20-39 and so still touches it.
  const std::vector<NotedTarget> grid_targets{{true, 1, 1, 1, 1}};
  const host::TargetUnits grid_units{80, 30, 640, 480};
  // The reach goes on both sides of the centre pixel: 8 - 8 to 8 + 8 is 0 to 16, 17 pixels. Pixel
  // 16 falls in the terminal column of pixels 10-19, the next column begins at 20 and is outside.
  const std::vector<NotedTarget> pixel_targets{{false, 8, 16, 8, 16}};
  const host::TargetUnits pixel_units{80, 30, 640, 480};

  // A cell target's centre is the corner between cells, so its fraction has no half in it.
  const PointerFraction corner03{1.0 / 80, 1.0 / 25}, corner12{1.0 / 80, 1.0 / 30};
  // A pixel target's centre is a pixel, and the touch goes to its middle, hence the halves.
  const PointerFraction crossing{8.5 / 640, 16.5 / 480};
  const struct {
    const char* what;
    const std::vector<NotedTarget>* targets;
    const host::TargetUnits* units;
    bool on_picture;
    int row, col;
    std::optional<PointerFraction> want;  // none: the middle of what the cell shows
  } cases[] = {
      {"03h, its top-left cell", &text_targets, &text_units, false, 0, 0, corner03},
      {"03h, its top-right cell", &text_targets, &text_units, false, 0, 1, corner03},
      {"03h, its bottom-left cell", &text_targets, &text_units, false, 1, 0, corner03},
      {"03h, its bottom-right cell", &text_targets, &text_units, false, 1, 1, corner03},
      {"03h, the cell right of it", &text_targets, &text_units, false, 0, 2, std::nullopt},
      {"03h, the cell below it", &text_targets, &text_units, false, 2, 1, std::nullopt},
      {"03h, the far corner's target", &text_targets, &text_units, false, 23, 78, PointerFraction{79.0 / 80, 24.0 / 25}},
      {"03h, no targets noted", nullptr, &text_units, false, 0, 0, std::nullopt},
      {"12h, the top-left terminal cell", &grid_targets, &grid_units, true, 0, 8, corner12},
      {"12h, the cell showing its lower right", &grid_targets, &grid_units, true, 1, 9, corner12},
      {"12h, the next column (pixels 20-29)", &grid_targets, &grid_units, true, 0, 10, std::nullopt},
      {"12h, the next row (pixels 40-59)", &grid_targets, &grid_units, true, 2, 8, std::nullopt},
      {"12h, beside the picture", &grid_targets, &grid_units, true, 0, 7, std::nullopt},
      {"pixel target, the top-left cell", &pixel_targets, &pixel_units, true, 0, 8, crossing},
      {"pixel target, pixel 16 in the second column", &pixel_targets, &pixel_units, true, 1, 9, crossing},
      {"pixel target, the next column", &pixel_targets, &pixel_units, true, 0, 10, std::nullopt},
      {"pixel target, the next row", &pixel_targets, &pixel_units, true, 2, 9, std::nullopt},
      {"pixel target without the picture's size", &pixel_targets, &text_units, true, 0, 8, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<NotedTarget> none;
    // A null pointer stands for an empty list, as on a screen where no target was noted.
    const std::vector<NotedTarget>& targets = c.targets ? *c.targets : none;
    const PointerFraction middle = c.on_picture ? host::picture_fraction(picture, c.row, c.col)
                                                : host::view_fraction(text, c.row, c.col);
    const host::GlassArea area =
        c.on_picture ? host::picture_cell_area(picture, c.row, c.col) : host::view_cell_area(text, c.row, c.col);
    // cell_click() gets the middle of the cell, the part of the glass it shows and the targets. It
    // answers with the centre of a target overlapping that part, or else hands the middle back
    // unchanged.
    const PointerFraction got = host::cell_click(middle, area, targets, *c.units);
    // Without a target the expected point is the middle itself, which keeps the table free of
    // those numbers.
    const PointerFraction want = c.want.value_or(middle);
    EXPECT_DOUBLE_EQ(got.fx, want.fx);
    EXPECT_DOUBLE_EQ(got.fy, want.fy);
  }
}

TEST(TerminalClick, ACellOverTwoTargetsTouchesTheNearer) {
  // A picture so small that one cell covers the ends of two targets.
  const std::vector<NotedTarget> targets{{false, 8, 16, 8, 16}, {false, 40, 16, 8, 16}};
  // The targets cover x pixels 0-16 and 32-48 of 64. Both are counted in pixels, so the grid may
  // stay 0.
  const host::TargetUnits units{0, 0, 64, 48};
  const host::GlassArea cell{0, 0, 1, 1};
  // 0.2 * 64 = 12.8 is 4.3 pixels from the centre at 8.5 and 27.7 from the one at 40.5, so the
  // left target is taken.
  const PointerFraction left = host::cell_click({0.2, 0.3}, cell, targets, units);
  EXPECT_DOUBLE_EQ(left.fx, 8.5 / 64);
  // 0.55 * 64 = 35.2 is 5.3 pixels from 40.5 and 26.7 from 8.5. The right target stands second in
  // the list, so taking simply the first overlap would fail here.
  const PointerFraction right = host::cell_click({0.55, 0.3}, cell, targets, units);
  EXPECT_DOUBLE_EQ(right.fx, 40.5 / 64);
}

}  // namespace
