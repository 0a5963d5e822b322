// The DOS test driver's raw samples and screen extents against the host's
// simulated driver, so that a DOSBox session and a host session see the same
// raw values for the same place. (The block, its defaults, the settings file
// and the setting commands are one code for both: tests/driver.)
#include <gtest/gtest.h>

#include <ostream>

#include "dos/test_driver_raw.h"
#include "host/touch/pointer_extent.h"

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

struct ExtentCase {
  uint8_t mode;
  uint16_t columns;
  uint8_t last_row;
};

void PrintTo(const ExtentCase& c, std::ostream* out) {
  *out << "mode " << int{c.mode} << ", " << c.columns << " columns, last row " << int{c.last_row};
}

class TestDriverExtent : public ::testing::TestWithParam<ExtentCase> {};

TEST_P(TestDriverExtent, IsTheSimulatedDriversForTheStandardModes) {
  const ExtentCase& c = GetParam();
  const drv::Extent e = drv::pointer_extent(c.mode, c.columns, c.last_row);
  const host::touch::PointerExtent h = host::touch::pointer_extent(c.mode, c.columns, c.last_row, 4);
  EXPECT_EQ(e.width, h.width);
  EXPECT_EQ(e.height, h.height);
}

INSTANTIATE_TEST_SUITE_P(Modes, TestDriverExtent,
                         ::testing::Values(ExtentCase{0x00, 40, 24}, ExtentCase{0x03, 80, 24}, ExtentCase{0x03, 80, 49},
                                           ExtentCase{0x03, 0, 0}, ExtentCase{0x07, 80, 24}, ExtentCase{0x04, 40, 24},
                                           ExtentCase{0x06, 80, 24}, ExtentCase{0x0D, 40, 24}, ExtentCase{0x10, 80, 24},
                                           ExtentCase{0x12, 80, 29}, ExtentCase{0x13, 40, 24}, ExtentCase{0x83, 80, 24}));

}  // namespace
