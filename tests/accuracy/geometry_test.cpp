// Where the report touches the targets, which screen serves a row, and the
// command line's lists of rows and mountings.
#include <gtest/gtest.h>

#include <string>

#include "tools/accuracy/mode_geometry.h"
#include "tools/accuracy/mounting.h"
#include "tools/accuracy/selection.h"

namespace {

using accuracy::GlassPoint;

// Order matters: points are compared by position. The message counts from 1 within the list, so
// side target 6 is reported as "target 2".
void expect_points(const std::array<GlassPoint, 4>& got, const std::array<GlassPoint, 4>& want) {
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_DOUBLE_EQ(got[i].fx, want[i].fx) << "target " << i + 1;
    EXPECT_DOUBLE_EQ(got[i].fy, want[i].fy) << "target " << i + 1;
  }
}

TEST(AccuracyTargets, CellScreenCornersAndSidesAreTheSharedCornersOfTheBlocks) {
  const accuracy::ModeGeometry mode03 = accuracy::mode_geometry(4);  // 80 x 25
  // Corner targets run clockwise from the upper left. 1/80 is the edge between the first and
  // second columns, not the middle of a cell.
  expect_points(accuracy::target_points(mode03, false),
                {{{1 / 80.0, 1 / 25.0}, {79 / 80.0, 1 / 25.0}, {79 / 80.0, 24 / 25.0}, {1 / 80.0, 24 / 25.0}}});
  // Blocks at (0, 39), (11, 78), (23, 39), (11, 0): the side targets of an
  // odd number of rows stand half a row above the middle.
  expect_points(accuracy::target_points(mode03, true),
                {{{40 / 80.0, 1 / 25.0}, {79 / 80.0, 12 / 25.0}, {40 / 80.0, 24 / 25.0}, {1 / 80.0, 12 / 25.0}}});
  // A second size shows that the fractions come from the row's own columns and rows: 42/43 here
  // where mode 03h has 24/25.
  const accuracy::ModeGeometry mode10a = accuracy::mode_geometry(26);  // 132 x 43
  expect_points(accuracy::target_points(mode10a, false), {{{1 / 132.0, 1 / 43.0},
                                                          {131 / 132.0, 1 / 43.0},
                                                          {131 / 132.0, 42 / 43.0},
                                                          {1 / 132.0, 42 / 43.0}}});
}

TEST(AccuracyTargets, PixelScreenTouchesTheCentrePixels) {
  // A touch aims at the middle of a pixel, hence the added half: pixel 631 of 640 is touched at
  // 631.5 / 640. Side targets are numbered 5 to 8, so target 6 has index 1.
  const accuracy::ModeGeometry mode101 = accuracy::mode_geometry(17);  // 640 x 480
  ASSERT_FALSE(mode101.cell_screen);
  // Target 6's centre pixel is (631, 239).
  EXPECT_DOUBLE_EQ(accuracy::target_points(mode101, true)[1].fx, 631.5 / 640);
  EXPECT_DOUBLE_EQ(accuracy::target_points(mode101, true)[1].fy, 239.5 / 480);
  expect_points(accuracy::target_points(mode101, false),
                {{{8.5 / 640, 16.5 / 480}, {631.5 / 640, 16.5 / 480}, {631.5 / 640, 463.5 / 480}, {8.5 / 640, 463.5 / 480}}});
}

// The remaining rows, 16 to 23 and 29 to 43, get the pixel screen.
TEST(AccuracyModes, CellScreensServeTheVgaRowsAndTheVesaTextRows) {
  for (int row = accuracy::kFirstRow; row <= accuracy::kLastRow; ++row) {
    const bool cells = row <= 15 || (row >= 24 && row <= 28);
    EXPECT_EQ(accuracy::mode_geometry(row).cell_screen, cells) << "row " << row;
  }
  EXPECT_TRUE(accuracy::mode_geometry(8).text);    // 07h
  // Row 15 is on the cell screen and still no text mode, so neither flag can be derived from the
  // other.
  EXPECT_FALSE(accuracy::mode_geometry(15).text);  // 13h
  // The pixel screen shows the targets of other depths in 256 colours.
  struct Shown {
    // Cell screen rows and 256-colour rows stand for themselves; others go to the 256-colour row
    // of their size. Row 30 becomes 15, which is itself a cell screen row.
    int row, shown;
  } const shown[] = {{4, 4}, {26, 26}, {17, 17}, {18, 19}, {30, 15}, {33, 17}, {43, 23}, {16, 16}};
  for (const Shown& s : shown) EXPECT_EQ(accuracy::shown_row(s.row), s.shown) << "row " << s.row;
  EXPECT_EQ(accuracy::mode_label(4), "VGA 03h");
  EXPECT_EQ(accuracy::mode_label(26), "VBE 10Ah");
}

// A mounting goes from code to name and back, and the panel built from the code must report the
// same code.
TEST(AccuracyMountings, EachNameIsThePanelOfItsDirectionCode) {
  for (uint8_t code = 0; code < accuracy::kMountings; ++code) {
    const std::string name = accuracy::mounting_name(code);
    EXPECT_EQ(accuracy::parse_mounting(name), code) << name;
    // The bare digit is accepted as well as the name, which works because the codes end at 7.
    EXPECT_EQ(accuracy::parse_mounting(std::string(1, static_cast<char>('0' + code))), code);
    EXPECT_EQ(accuracy::panel_for(code, 0).direction_code(), code) << name;
  }
  // The code is a sum: 4 for the swap and 1 for mirror-x make 5.
  EXPECT_EQ(accuracy::mounting_name(5), "swap+mirror-x");
  // A name has one spelling: the swap comes first, parts are joined by a plus and case counts. The
  // comma is kept for separating list items.
  for (const char* bad : {"8", "", "mirror-x+swap", "swap,mirror-x", "Plain"})
    EXPECT_FALSE(accuracy::parse_mounting(bad)) << bad;
}

TEST(AccuracySelection, RowsAsNumbersAndRangesInTheOrderGiven) {
  std::string error;
  const auto rows = accuracy::parse_rows(accuracy::kDefaultRows, error);
  ASSERT_TRUE(rows);
  EXPECT_EQ(rows->size(), 43u);
  EXPECT_EQ(rows->front(), 1);
  EXPECT_EQ(rows->back(), 43);
  // A repeated row keeps its first place: the second 4 is dropped, and 3-4 then adds only 3.
  EXPECT_EQ(accuracy::parse_rows("26,4,4,3-4", error), (std::vector<int>{26, 4, 3}));
  // One bad item refuses the whole list, even after a good one, as in "4,". A range must rise and
  // have both ends within 1 to 43.
  for (const char* bad : {"0", "44", "5-3", "x", "", "4,", "3-", "1-99"}) {
    EXPECT_FALSE(accuracy::parse_rows(bad, error)) << bad;
    EXPECT_NE(error.find("is not a row"), std::string::npos) << error;
  }
  // Names and digits mix in one list, and duplicates are found by code: the final 5 is
  // swap+mirror-x again.
  EXPECT_EQ(accuracy::parse_mountings("swap+mirror-x,0,5", error), (std::vector<uint8_t>{5, 0}));
  EXPECT_EQ(accuracy::parse_mountings("6-7,0-1,5", error), (std::vector<uint8_t>{6, 7, 0, 1, 5}));
  // Names contain hyphens too, so a hyphen alone does not make a range.
  for (const char* bad : {"7-6", "0-8", "mirror-x-y"}) EXPECT_FALSE(accuracy::parse_mountings(bad, error)) << bad;
  EXPECT_FALSE(accuracy::parse_mountings("plain,sideways", error));
  // The message quotes the item that failed, not the list.
  EXPECT_NE(error.find("\"sideways\""), std::string::npos) << error;
}

}  // namespace
