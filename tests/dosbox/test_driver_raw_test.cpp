// The DOS test driver's raw samples from the mouse position. (The block,
// its defaults, the settings file, the setting commands, the screen's
// extent and the pointer for raw words are one code for both drivers:
// tests/driver, tests/host_touch.)
#include <gtest/gtest.h>

#include <ostream>

#include "dos/test_driver_raw.h"

namespace {

namespace drv = dos::test_driver;

struct RawCase {
  uint16_t x, y, buttons, width, height;
  uint16_t raw_x, raw_y, status;
};

void PrintTo(const RawCase& c, std::ostream* out) {
  *out << "(" << c.x << ", " << c.y << ") buttons " << c.buttons << " in " << c.width << "x" << c.height;
}

class TestDriverRaw : public ::testing::TestWithParam<RawCase> {};

TEST_P(TestDriverRaw, SpreadsThePointerOverTheConverterRange) {
  const RawCase& c = GetParam();
  const drv::RawSample s = drv::raw_from_pointer(c.x, c.y, c.buttons, c.width, c.height);
  EXPECT_EQ(s.x, c.raw_x);
  EXPECT_EQ(s.y, c.raw_y);
  EXPECT_EQ(s.status, c.status);
}

INSTANTIATE_TEST_SUITE_P(Positions, TestDriverRaw,
                         ::testing::Values(RawCase{0, 0, 0, 640, 200, 0, 0, 0},
                                           RawCase{639, 199, 1, 640, 200, 1023, 1023, 8},
                                           RawCase{320, 100, 1, 640, 200, 512, 514, 8},
                                           RawCase{5000, 5000, 0, 640, 480, 1023, 1023, 0},  // past the edge
                                           RawCase{10, 10, 2, 640, 200, 16, 51, 0},          // right button: no touch
                                           RawCase{10, 10, 7, 640, 200, 16, 51, 8},
                                           RawCase{10, 10, 0, 1, 0, 0, 0, 0}));              // no extent to spread over

}  // namespace
