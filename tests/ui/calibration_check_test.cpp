/*
 * Checks the warnings given for a calibration's four touches and for a finished calibration
 * record, and the words for each panel direction. The touches come from a simulated panel with a
 * given mounting, or are written out as raw words where no real mounting would give them. Both
 * parameterised tests take a null problem to mean that no warning may come; otherwise the warning
 * must contain the given text.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "host/touch/panel_options.h"
#include "host/touch/touch_panel.h"
#include "host/ui/calibration_check.h"

namespace host::touch {
namespace {

using Point = FiledCalibration::Point;
using Points = std::array<Point, 4>;

// A place on the glass as fractions of its width and height, 0/0 at the top left.
struct Glass {
  double fx, fy;
};

// The corner targets of an 80 x 25 text screen (the corners one cell in)
// and the side targets of the same screen, in the order a run shows them.
constexpr std::array<Glass, 4> kCorners{{{1 / 80.0, 1 / 25.0}, {79 / 80.0, 1 / 25.0}, {79 / 80.0, 24 / 25.0}, {1 / 80.0, 24 / 25.0}}};
// Top, right, bottom, left. Row 12 of 25 puts the side targets at 0.48, slightly above the middle.
constexpr std::array<Glass, 4> kSides{{{0.5, 1 / 25.0}, {79 / 80.0, 12 / 25.0}, {0.5, 24 / 25.0}, {1 / 80.0, 12 / 25.0}}};

// What the simulated panel of `mounting` reports for touches at `touched`,
// answering the targets `targets`.
Points touched_on(const char* mounting, const std::array<Glass, 4>& targets, const std::array<Glass, 4>& touched) {
  std::string error;
  TouchPanel panel(parse_panel_options(mounting, error).value());
  Points points{};
  for (std::size_t i = 0; i < 4; ++i) {
    const driver::RawWords raw = panel.touch(touched[i].fx, touched[i].fy).value();
    // Pairs the raw words of the place touched with the place of the target, so a touch off its
    // target shows as a mismatch between the two.
    points[i] = Point{raw.x, raw.y, targets[i].fx, targets[i].fy};
  }
  return points;
}
// Touches that hit each target exactly, so that only the mounting shapes the raw words.
Points on_targets(const char* mounting, const std::array<Glass, 4>& targets) {
  return touched_on(mounting, targets, targets);
}
// Takes the raw words directly, without a panel, in the order of kCorners: top left, top right,
// bottom right, bottom left.
Points raw_points(std::array<std::array<int, 2>, 4> raw) {
  Points points{};
  for (std::size_t i = 0; i < 4; ++i) points[i] = Point{raw[i][0], raw[i][1], kCorners[i].fx, kCorners[i].fy};
  return points;
}

// One set of four touches, the direction they are judged against and the warning expected.
struct PointsCase {
  const char* what;
  Points points;
  // A sum of 1 for X mirrored, 2 for Y mirrored and 4 for axes exchanged: an exchanged panel with
  // Y mirrored is 4 + 2 = 6.
  int direction;
  const char* problem;  // a part of the warning; nullptr: plausible
};
// GoogleTest finds this by argument type and names a failing case with it; without it the
// parameter would be printed as raw bytes.
void PrintTo(const PointsCase& c, std::ostream* os) { *os << c.what; }

class CheckPoints : public ::testing::TestWithParam<PointsCase> {};

TEST_P(CheckPoints, WarnsOnlyAboutPointsThatMakeNoSense) {
  const PointsCase& c = GetParam();
  // The direction is handed in and not worked out from the points, so the same points can be
  // plausible under one direction and wrong under another, as the mirror-x cases show with 1 and
  // 0.
  const Plausibility p = check_points(c.points, c.direction);
  if (c.problem == nullptr) {
    EXPECT_TRUE(p.plausible) << p.problem;
  } else {
    EXPECT_FALSE(p.plausible);
    // Only a part of the warning is compared, so its other words may change without breaking the
    // test.
    EXPECT_NE(p.problem.find(c.problem), std::string::npos) << p.problem;
  }
}

// Only the first touch is off: 0.4/0.4 where the target is at 0.0125/0.04. The other three hit
// their corners.
const std::array<Glass, 4> kMisclick{{{0.4, 0.4}, kCorners[1], kCorners[2], kCorners[3]}};
// Near misses that stay within a cell of a 25-row screen.
const std::array<Glass, 4> kNearMisses{{{0.02, 0.05}, {0.98, 0.03}, {0.99, 0.95}, {0.0, 0.97}}};

// The raw cases use the words an ideal panel gives near the corners: 1023/80 is about 13, 1023 x
// 79/80 about 1010, 1023/25 about 41 and 1023 x 24/25 about 982. With the two right-hand Y words
// exchanged, the outline from touch to touch crosses itself. The bunched touches keep the right
// order but reach only 200 of 1023.
INSTANTIATE_TEST_SUITE_P(
    Cases, CheckPoints,
    ::testing::Values(
        PointsCase{"ideal", on_targets("", kCorners), 0, nullptr},
        PointsCase{"near misses", touched_on("", kCorners, kNearMisses), 0, nullptr},
        PointsCase{"side targets", on_targets("", kSides), 0, nullptr},
        PointsCase{"mirrored X", on_targets("mirror-x", kCorners), 1, nullptr},
        PointsCase{"mirrored X and Y", on_targets("mirror-x,mirror-y", kCorners), 3, nullptr},
        PointsCase{"axes exchanged", on_targets("swap", kCorners), 4, nullptr},
        PointsCase{"axes exchanged and mirrored", on_targets("swap,mirror-x,mirror-y", kCorners), 7, nullptr},
        PointsCase{"side targets, axes exchanged", on_targets("swap,mirror-y", kSides), 6, nullptr},
        PointsCase{"a smaller raw range", on_targets("range=200-800", kCorners), 0, nullptr},
        PointsCase{"top-left touched at 0.4/0.4", touched_on("", kCorners, kMisclick), 0, "top-left touch lies"},
        PointsCase{"a misclick on an exchanged panel", touched_on("swap", kCorners, kMisclick), 4,
                   "top-left touch lies"},
        PointsCase{"four in a row", raw_points({{{13, 500}, {1010, 500}, {1010, 500}, {13, 500}}}), 0, "one line"},
        PointsCase{"four on the diagonal", raw_points({{{100, 100}, {400, 400}, {700, 700}, {1000, 1000}}}), 0,
                   "one line"},
        PointsCase{"all four at one place", raw_points({{{512, 512}, {512, 512}, {512, 512}, {512, 512}}}), 0,
                   "one line"},
        PointsCase{"right-hand touches exchanged", raw_points({{{13, 41}, {1010, 982}, {1010, 41}, {13, 982}}}), 0,
                   "cross over"},
        PointsCase{"a mirrored panel taken as straight", on_targets("mirror-x", kCorners), 0, "wrong way"},
        PointsCase{"bunched in a corner", raw_points({{{10, 10}, {200, 10}, {200, 200}, {10, 200}}}), 0,
                   "far from the screen's corners"}));

// One calibration record and the warning expected for it; a null problem means plausible.
struct RecordCase {
  const char* what;
  // X and Y words in turn, for the left/top edge, the middle and the right/bottom edge.
  driver::CalibrationRecord record;
  const char* problem;
};
void PrintTo(const RecordCase& c, std::ostream* os) { *os << c.what; }

class CheckRecord : public ::testing::TestWithParam<RecordCase> {};

TEST_P(CheckRecord, WarnsOnlyAboutRecordsThatMakeNoSense) {
  const RecordCase& c = GetParam();
  // No direction goes in here, so values that fall from an edge are themselves a reason to warn.
  const Plausibility p = check_record(c.record);
  if (c.problem == nullptr) {
    EXPECT_TRUE(p.plausible) << p.problem;
  } else {
    EXPECT_FALSE(p.plausible);
    EXPECT_NE(p.problem.find(c.problem), std::string::npos) << p.problem;
  }
}

// In the narrow span Y runs from 400 to 500, 100 of 1023 words or about 10 %. The lopsided middle
// has X at 100, where halfway between 1 and 1022 would be about 511. The middle outside has X
// going 0, 1023, 600, up and then down again.
INSTANTIATE_TEST_SUITE_P(
    Cases, CheckRecord,
    ::testing::Values(RecordCase{"ideal", {1, 1, 511, 511, 1022, 1022}, nullptr},
                      RecordCase{"falling values", {1022, 1, 511, 511, 1, 1022}, "X values fall from the left edge"},
                      RecordCase{"Y falling", {1, 1022, 511, 511, 1022, 1}, "Y values fall from the top edge"},
                      RecordCase{"an overlapping glass", {90, 45, 500, 510, 910, 975}, nullptr},
                      RecordCase{"all zero", {0, 0, 0, 0, 0, 0}, "X values do not run one way"},
                      RecordCase{"a middle outside", {0, 0, 1023, 512, 600, 1023}, "X values do not run one way"},
                      RecordCase{"a narrow span", {1, 400, 511, 450, 1022, 500}, "Y values span only 10 %"},
                      RecordCase{"a lopsided middle", {1, 1, 100, 511, 1022, 1022}, "middle X value is far"},
                      RecordCase{"out of the converter's range", {-5, 1, 511, 511, 1022, 1022}, "range 0-1023"}));

// The place in the list is the direction's number, so the order matters: entry 5 is 4 + 1, axes
// exchanged with X mirrored.
TEST(DirectionWords, NameEachMounting) {
  const std::array<const char*, 8> expected{"straight",
                                            "X mirrored",
                                            "Y mirrored",
                                            "X and Y mirrored",
                                            "axes exchanged",
                                            "axes exchanged, X mirrored",
                                            "axes exchanged, Y mirrored",
                                            "axes exchanged, X and Y mirrored"};
  for (int d = 0; d < 8; ++d) EXPECT_EQ(direction_words(d), expected[static_cast<std::size_t>(d)]) << d;
}

}  // namespace
}  // namespace host::touch
