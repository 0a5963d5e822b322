// The calibration arithmetic on its worked examples: the direction pattern
// and code, mirroring, the sums of corner and side targets in cells and in
// pixels, and the range limit.
#include <gtest/gtest.h>

#include <string_view>

#include "calibration/arithmetic.h"

namespace {

using calibration::CalibrationValues;
using calibration::RawPoints;

RawPoints points(std::initializer_list<int> xs, std::initializer_list<int> ys, int first) {
  RawPoints p;
  int n = first;
  for (int x : xs) p.A_CALIB_XX[static_cast<std::size_t>(n++)] = x;
  n = first;
  for (int y : ys) p.A_CALIB_YY[static_cast<std::size_t>(n++)] = y;
  return p;
}

struct Values {
  int x1, x2, x3, y1, y2, y3;
};

void expect_values(const CalibrationValues& v, Values e) {
  EXPECT_EQ(v.F_CALIB_X1, e.x1);
  EXPECT_EQ(v.F_CALIB_X2, e.x2);
  EXPECT_EQ(v.F_CALIB_X3, e.x3);
  EXPECT_EQ(v.F_CALIB_Y1, e.y1);
  EXPECT_EQ(v.F_CALIB_Y2, e.y2);
  EXPECT_EQ(v.F_CALIB_Y3, e.y3);
}

const RawPoints kCorners = points({100, 900, 905, 98}, {80, 82, 940, 938}, 1);

TEST(CalibrationSums, CornerTargetsInCellsAndInPixels) {
  EXPECT_EQ(PD_STRING(kCorners, 0).view(), "00101101");
  EXPECT_EQ(calibration::PD_CODE("00101101"), 0);
  CalibrationValues v;
  SUM_CALIB1(v, kCorners, calibration::corner_cells(80, 25));
  expect_values(v, {90, 500, 910, 45, 510, 975});
  SUM_CALIB1(v, kCorners, calibration::corner_pixels(640, 480));
  expect_values(v, {90, 500, 910, 52, 510, 968});
}

TEST(CalibrationSums, SideTargetsExtendEachHalfOnItsOwn) {
  const RawPoints p = points({502, 910, 498, 95}, {70, 505, 950, 515}, 5);
  EXPECT_EQ(PD_STRING(p, 1).view(), "00101101");
  CalibrationValues v;
  SUM_CALIB2(v, p, calibration::side_cells(80, 25));  // H = 11.5
  expect_values(v, {85, 500, 920, 32, 510, 988});
  SUM_CALIB2(v, p, calibration::side_pixels(640, 480));  // W = 312, H = 224, insets 8 and 16
  expect_values(v, {85, 500, 920, 39, 510, 981});
  // A middle off centre gives the two sides different extensions.
  const RawPoints lop = points({700, 910, 700, 95}, {70, 505, 950, 515}, 5);
  SUM_CALIB2(v, lop, calibration::side_cells(80, 25));
  EXPECT_EQ(95 - v.F_CALIB_X1, (700 - 95 + 1) / 39);
  EXPECT_EQ(v.F_CALIB_X3 - 910, (910 - 700 + 1) / 39);
}

TEST(CalibrationSums, OuterValuesAreClampedAndTheMiddleNever) {
  CalibrationValues v;
  SUM_CALIB1(v, points({5, 1020, 1021, 4}, {3, 2, 1022, 1020}, 1), calibration::corner_cells(80, 25));
  EXPECT_EQ(v.F_CALIB_X1, 0);
  EXPECT_EQ(v.F_CALIB_X3, 1023);
  EXPECT_EQ(v.F_CALIB_Y1, 0);
  EXPECT_EQ(v.F_CALIB_Y3, 1023);
  EXPECT_EQ(v.F_CALIB_X2, 5 + (1020 - 5) / 2);
  EXPECT_EQ(v.F_CALIB_Y2, 3 + (1020 - 3) / 2);
}

TEST(CalibrationSums, ReadingsBeyondTheConverterGiveNoValueOutsideIt) {
  CalibrationValues v;
  SUM_CALIB1(v, points({-900, 30000, 32767, -32768}, {-5, -5, 20000, 20000}, 1), calibration::corner_cells(80, 25));
  for (int32_t value : {v.F_CALIB_X1, v.F_CALIB_X2, v.F_CALIB_X3, v.F_CALIB_Y1, v.F_CALIB_Y2, v.F_CALIB_Y3}) {
    EXPECT_GE(value, 0);
    EXPECT_LE(value, 1023);
  }
}

// Each mounting of the panel, as the corners of a screen read through it:
// the first pattern, the pattern after the exchange, and the code.
TEST(PanelDirection, PatternsOfTheEightMountings) {
  struct Case {
    bool swap, mirror_x, mirror_y;
    const char* first;
    int code;
  };
  const Case cases[] = {
      {false, false, false, "00101101", 0}, {false, true, false, "10000111", 1}, {false, false, true, "01111000", 2},
      {false, true, true, "11010010", 3},   {true, false, false, "00011110", 4}, {true, true, false, "01001011", 5},
      {true, false, true, "10110100", 6},   {true, true, true, "11100001", 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    for (int mode : {0, 1}) {
      // Screen positions of the run's targets, in converter units.
      RawPoints p = mode == 0 ? points({100, 900, 900, 100}, {100, 100, 900, 900}, 1)
                              : points({500, 900, 500, 100}, {100, 500, 900, 500}, 5);
      for (int n = 1; n <= 8; ++n) {
        auto& x = p.A_CALIB_XX[static_cast<std::size_t>(n)];
        auto& y = p.A_CALIB_YY[static_cast<std::size_t>(n)];
        // The mounting: mirror the screen's axes, then exchange the words.
        if (c.mirror_x) x = 1023 - x;
        if (c.mirror_y) y = 1023 - y;
        if (c.swap) std::swap(x, y);
      }
      // Side targets read through exchanged axes give corners made of the
      // four middle values, so only corner targets show the mounting's
      // pattern before the exchange; neither fits before it.
      if (mode == 0) {
        EXPECT_EQ(PD_STRING(p, mode).view(), std::string_view(c.first));
      }
      int code = calibration::PD_CODE(PD_STRING(p, mode));
      if (code == calibration::kNoDirection) {
        exchange_axes(p, mode);
        code = calibration::PD_CODE(PD_STRING(p, mode));
        ASSERT_NE(code, calibration::kNoDirection);
        code += 4;
      }
      EXPECT_EQ(code, c.code);
      PD_MAKE(p, mode, code);
      EXPECT_EQ(PD_STRING(p, mode).view(), "00101101");
    }
  }
}

TEST(PanelDirection, PointsInOneQuarterFitNoMounting) {
  RawPoints p = points({100, 110, 120, 130}, {100, 90, 80, 70}, 1);
  EXPECT_EQ(PD_STRING(p, 0).view(), "00000000");
  EXPECT_EQ(calibration::PD_CODE("00000000"), calibration::kNoDirection);
  exchange_axes(p, 0);
  EXPECT_EQ(calibration::PD_CODE(PD_STRING(p, 0)), calibration::kNoDirection);
}

TEST(PanelDirection, MirroringReplacesEachValueByItsMirror) {
  RawPoints p = kCorners;
  PD_MAKE(p, 0, 3);
  EXPECT_EQ(p.A_CALIB_XX[1], 923);
  EXPECT_EQ(p.A_CALIB_YY[3], 83);
  PD_MAKE(p, 0, 4);  // the exchange bit is not PD_MAKE's
  EXPECT_EQ(p.A_CALIB_XX[1], 923);
}

}  // namespace
