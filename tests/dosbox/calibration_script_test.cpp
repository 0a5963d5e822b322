// The calibration sessions' touch lines: KEYFEED takes them, and the raw
// words it gives are the host panel's for the same lines, so both sides
// touch each target at the same raw point.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <optional>

#include "dos/key_feed_script.h"
#include "host/touch/touch_panel.h"
#include "tests/dosbox/calibration_script.h"

namespace {

namespace kf = dos::key_feed;
using dosbox_test::GlassPoint;

TEST(CalibrationScript, KeyFeedTouchesWhereTheHostPanelDoes) {
  // The corner targets of 80 x 25 and of 80 x 30 (mode 12h's cells), and
  // the side targets of a 640 x 480 pixel screen.
  const std::vector<GlassPoint> points{
      dosbox_test::cell_target_point(0, 0, 25, 80),   dosbox_test::cell_target_point(0, 78, 25, 80),
      dosbox_test::cell_target_point(23, 78, 25, 80), dosbox_test::cell_target_point(28, 0, 30, 80),
      dosbox_test::cell_target_point(14, 78, 30, 80), dosbox_test::pixel_target_point(319, 16, 640, 480),
      dosbox_test::pixel_target_point(631, 239, 640, 480)};
  std::array<uint16_t, 128> steps{};
  const kf::ParseResult r = kf::parse_script(dosbox_test::target_touches(points, 1500, 500), steps);
  ASSERT_EQ(r.error_line, 0) << r.error;
  host::touch::TouchPanel panel{host::touch::PanelOptions{}};
  size_t at = 0;
  for (const GlassPoint& p : points) {
    ASSERT_EQ(steps[at], kf::kTouchMark);
    // The host reads the line's text, not the double it came from.
    char text[32];
    std::snprintf(text, sizeof text, "%.6f %.6f", p.fx, p.fy);
    double fx = 0, fy = 0;
    ASSERT_EQ(std::sscanf(text, "%lf %lf", &fx, &fy), 2);
    const std::optional<driver::RawWords> raw = panel.touch(fx, fy);
    ASSERT_TRUE(raw);
    EXPECT_EQ(steps[at + 1], raw->x) << text;
    EXPECT_EQ(steps[at + 2], raw->y) << text;
    // hold, lift, gap
    EXPECT_EQ(steps[at + 3], kf::kWaitMark);
    EXPECT_EQ(steps[at + 5], kf::kLiftMark);
    EXPECT_EQ(steps[at + 6], kf::kWaitMark);
    at += 8;
  }
  EXPECT_EQ(at, r.words);
}

}  // namespace
