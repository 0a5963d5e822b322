// The dialog's arithmetic on its own: a slider's track and thumb, the frames
// of the opening animation, and what a pointer press at a cell means.
#include <gmock/gmock.h>

#include <cctype>
#include <cmath>
#include <vector>

#include "dialog/dialog_input.h"
#include "dialog/dialog_window.h"
#include "state/dialog.h"

namespace {

using namespace std::literals;
using panel::Dialog;
using panel::kElementHit;
using panel::kGestureHit;
using panel::kGroupHit;

struct TrackCase {
  int minimum, maximum, step, value;
  int cells, thumb;
};

// Two cases sit right on the rounding edge: 1..1 step 10 gives 0.1 + 0.9 = 1 cell, and 0..10 step
// 10 gives 1.1 + 0.9 = 2. With step 3 over 1..20 the sum is 6.67 + 0.9 = 7.57, so 7 cells, and
// value 20 puts the thumb on 6 + 1 = 7, the last one.
TEST(SliderTrack, CellCountAndThumbFollowTheRangeAndStep) {
  // cells: whole part of ((max - min + 1) / step + 0.9); thumb: whole part of ((value - min) / step) + 1.
  const TrackCase cases[] = {
      {1, 20, 1, 1, 20, 1},   {1, 20, 1, 20, 20, 20}, {1, 20, 1, 10, 20, 10}, {1, 20, 3, 20, 7, 7},
      {1, 20, 3, 3, 7, 1},    {1, 20, 3, 4, 7, 2},    {1, 7, 2, 7, 4, 4},     {1, 43, 5, 43, 9, 9},
      {0, 10, 10, 10, 2, 2},  {1, 1, 10, 1, 1, 1},    {-5, 5, 1, 0, 11, 6},   {1, 20, 4, 20, 5, 5},
  };
  for (const TrackCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.minimum) + ".." + std::to_string(c.maximum) + " step " + std::to_string(c.step) +
                 " value " + std::to_string(c.value));
    panel::Slider s;
    s.minimum = static_cast<int16_t>(c.minimum);
    s.maximum = static_cast<int16_t>(c.maximum);
    s.step = static_cast<int16_t>(c.step);
    s.value = static_cast<int16_t>(c.value);
    EXPECT_EQ(panel::slider_cells(s), c.cells);
    EXPECT_EQ(panel::slider_thumb(s), c.thumb);
  }
}

// Collects the (left, right) columns in the order the animation reports them, so the tests can
// compare whole sequences without drawing.
std::vector<std::pair<int, int>> opening_frames(int c1, int c2) {
  std::vector<std::pair<int, int>> frames;
  panel::for_each_opening_frame(c1, c2, [&](panel::OpeningFrame f) { frames.emplace_back(f.left, f.right); });
  return frames;
}

// The offsets in real numbers, k from width / 2 down to 1 by 1/8, each
// column with its fraction dropped.
std::vector<std::pair<int, int>> frames_by_offsets(int c1, int c2) {
  std::vector<std::pair<int, int>> frames;
  const int width = c2 - c1 + 1;
  for (int i = 0;; ++i) {
    // width / 2 is an integer division, so widths 40 and 41 both start at 20. An eighth is exact
    // in binary, so k meets every whole number without drift, and the frame at exactly 1 is kept.
    const double k = width / 2 - i * 0.125;
    if (k < 1) break;
    frames.emplace_back(static_cast<int>(std::floor(c1 + k)), static_cast<int>(std::floor(c2 - k)));
  }
  return frames;
}

TEST(OpeningAnimation, AnEvenWidthGrowsFromItsCentreLine) {
  // Columns 20-59, width 40: offset 20 once, 19 down to 1 eight times each.
  const auto frames = opening_frames(20, 59);
  ASSERT_EQ(frames.size(), 1u + 19u * 8u);
  EXPECT_EQ(frames.front(), std::make_pair(40, 39)) << "the first frame's left passes its right";
  EXPECT_EQ(frames[1], std::make_pair(39, 39));
  EXPECT_EQ(frames[7], std::make_pair(39, 39));
  // The left column moves one frame ahead of the right. At offset 19.875 the left is 39.875, cut
  // to 39, while the right is 39.125, still 39. The right reaches 40 at offset 19 exactly, in
  // frame 8, and the left drops to 38 one frame later.
  EXPECT_EQ(frames[8], std::make_pair(39, 40));
  EXPECT_EQ(frames[9], std::make_pair(38, 40));
  EXPECT_EQ(frames.back(), std::make_pair(21, 58));
  EXPECT_EQ(frames, frames_by_offsets(20, 59));
  int widest_left = 59;
  for (const auto& [left, right] : frames) {
    // A smaller left column means a wider window, so each left must be at most the one before it.
    EXPECT_LE(left, widest_left) << "frames never narrow";
    widest_left = left;
  }
}

TEST(OpeningAnimation, AnOddWidthStartsFromItsMiddleColumn) {
  // Columns 18-58 (the Feedback Sound window), width 41: offsets 20 down to 1.
  const auto frames = opening_frames(18, 58);
  ASSERT_EQ(frames.size(), 1u + 19u * 8u);
  // Offset 20 from both sides meets in one column: 18 + 20 and 58 - 20 are both 38.
  EXPECT_EQ(frames.front(), std::make_pair(38, 38));
  EXPECT_EQ(frames[1], std::make_pair(37, 38));
  EXPECT_EQ(frames[7], std::make_pair(37, 38));
  EXPECT_EQ(frames[8], std::make_pair(37, 39));
  EXPECT_EQ(frames[9], std::make_pair(36, 39));
  EXPECT_EQ(frames.back(), std::make_pair(19, 57));
  EXPECT_EQ(frames, frames_by_offsets(18, 58));
}

TEST(OpeningAnimation, NarrowWindowsDrawFewOrNoFrames) {
  EXPECT_EQ(opening_frames(10, 12), (std::vector<std::pair<int, int>>{{11, 11}}));  // width 3: offset 1 once
  EXPECT_EQ(opening_frames(10, 11), (std::vector<std::pair<int, int>>{{11, 10}}));  // width 2
  // Width 1 halves to 0, which is already below the last offset of 1, so there is no frame at all.
  EXPECT_TRUE(opening_frames(10, 10).empty());
}

// A dialog already shown once (positions absolute): an option group, a
// switch group, a slider group and the command row, as the pages lay them.
Dialog sample_dialog() {
  Dialog d;
  d.P_MAX_TABL = 4;
  d.A_TABLE[0] = {panel::kOptionGroup, " Options ", 6, 25, 16, 57};
  d.A_TABLE[1] = {panel::kSwitchGroup, " Switchs ", 2, 2, 4, 20};
  d.A_TABLE[2] = {panel::kSliderGroup, " Adjustment ", 17, 2, 23, 60};
  // The command row has no rectangle of its own; a press there is matched against the cells of the
  // commands.
  d.A_TABLE[3] = {panel::kCommandRow, "", -1, -1, -1, -1};
  d.P_MAX_OPTI = 2;
  // The last answering column is the start plus the label's length: 28 + 13 = 41 here and 28 + 15
  // = 43 for the next option.
  d.A_OPTION[0] = {8, 28, " Stream mode "sv};     // columns 28-41 answer
  d.A_OPTION[1] = {10, 28, " Lift off mode "sv};  // columns 28-43
  d.P_MAX_SWIT = 2;
  d.A_SWITCH[0] = {3, 4, " One ", 1};
  d.A_SWITCH[1] = {3, 12, " Two ", 0};
  d.P_MAX_ADJU = 2;
  d.P_LEN_ADJU = 12;
  d.A_ADJUST[0].row = 19;
  d.A_ADJUST[0].column = 4;
  // The arrows that answer a press lie one column inside these edges, at 18 and 41.
  d.A_ADJUST[0].left_edge = 17;
  d.A_ADJUST[0].right_edge = 42;
  d.A_ADJUST[1].row = 22;
  d.A_ADJUST[1].column = 4;
  d.A_ADJUST[1].left_edge = 17;
  d.A_ADJUST[1].right_edge = 42;
  d.P_MAX_COMM = 3;
  // Each command is 8 columns wide whatever its text, so the third one covers columns 48 to 55.
  d.P_LEN_COMM = 8;
  d.A_COMMAND[0] = {24, 26, "Cancel"sv, 27};
  d.A_COMMAND[1] = {24, 37, "OK"sv, 13};
  d.A_COMMAND[2] = {24, 48, "Apply"sv, 32};
  return d;
}

struct Hit {
  const char* what;
  // Counted from 1, in the order in which sample_dialog fills its groups.
  int focused_group;
  int row, column;
  int32_t code;
};
void PrintTo(const Hit& h, std::ostream* os) { *os << h.what; }

class PointerCode : public testing::TestWithParam<Hit> {};

TEST_P(PointerCode, EncodesWhatThePressHit) {
  Dialog d = sample_dialog();
  d.P_NOW_TABL = static_cast<int16_t>(GetParam().focused_group);
  // The first element is the current one in these three groups, which decides whether a press acts
  // on it or just chooses another.
  d.P_NOW_SWIT = 1;
  d.P_NOW_ADJU = 1;
  d.P_NOW_COMM = 1;
  EXPECT_EQ(panel::dialog_pointer_code(d, GetParam().row, GetParam().column), GetParam().code);
}

// A press in the focused group gives kElementHit plus the element, or a gesture code when it hits
// the current switch or an arrow of the current slider. A press in another group gives kGroupHit
// plus ten times the group plus an element. For options and switches that element is 1 even when
// the second is pressed (row 10 gives 11, column 14 gives 21), whereas the command row passes on
// the pressed command: 42 for "OK".
INSTANTIATE_TEST_SUITE_P(
    Presses, PointerCode,
    testing::Values(
        // Options focused.
        Hit{"first option at its parenthesis", 1, 8, 28, kElementHit + 1},
        Hit{"first option at its last column", 1, 8, 41, kElementHit + 1},
        Hit{"past the first option's label", 1, 8, 42, 0}, Hit{"second option", 1, 10, 35, kElementHit + 2},
        Hit{"between options", 1, 9, 30, 0}, Hit{"group frame", 1, 6, 25, 0},
        Hit{"switch group while options are focused", 1, 3, 14, kGroupHit + 2 * 10 + 1},
        Hit{"command 2 while options are focused", 1, 24, 37, kGroupHit + 4 * 10 + 2},
        Hit{"command 3 at its last column", 1, 24, 55, kGroupHit + 4 * 10 + 3},
        Hit{"just past command 3", 1, 24, 56, 0}, Hit{"the command's shadow row", 1, 25, 40, 0},
        Hit{"outside everything", 1, 0, 0, 0},
        // Switches focused.
        Hit{"the focused switch toggles", 2, 3, 6, kGestureHit + 32},
        Hit{"another switch is chosen", 2, 3, 12, kElementHit + 2},
        Hit{"options while switches are focused", 2, 8, 30, kGroupHit + 1 * 10 + 1},
        // Sliders focused.
        Hit{"left arrow of the focused slider", 3, 19, 18, kGestureHit + 19},
        Hit{"right arrow of the focused slider", 3, 19, 41, kGestureHit + 4},
        Hit{"track of the focused slider", 3, 19, 30, 0}, Hit{"label of the focused slider", 3, 19, 5, 0},
        Hit{"another slider's arrow", 3, 22, 18, kElementHit + 2},
        Hit{"beyond the slider's frame", 3, 19, 43, 0},
        // Command row focused.
        Hit{"a command of the focused row", 4, 24, 50, kElementHit + 3},
        Hit{"options while the command row is focused", 4, 10, 30, kGroupHit + 1 * 10 + 1}),
    [](const auto& case_info) {
      std::string name;
      // Test names may hold just letters, digits and underscores, so the blanks and punctuation
      // go. The cast is needed because isalnum is undefined for negative char values.
      for (const char* p = case_info.param.what; *p; ++p)
        if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
      return name;
    });

}  // namespace
