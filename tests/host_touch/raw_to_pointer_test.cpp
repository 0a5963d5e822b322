/*
 * Checks the way from a raw touch to a pointer position, first in its steps and then as a whole.
 * normalise undoes the mounting of the panel by a direction code, and map_axis turns one word into
 * a position through three calibration points. raw_to_pointer is then tested with both together,
 * once with words from a simulated TouchPanel in each mounting and once with a calibration record
 * written out here.
 */
#include <gtest/gtest.h>

#include <string>

#include "driver/raw_to_pointer.h"
#include "host/touch/panel_options.h"
#include "host/touch/touch_panel.h"

namespace host::touch {
namespace {

using driver::CalibrationRecord;

// The record of the calibration example: edges and middle of an 80 x 25
// screen whose glass overlaps the picture a little on every side.
constexpr CalibrationRecord kExample{90, 45, 500, 510, 910, 975};

// The start, middle and end are the raw words recorded at the two edges and the centre of the
// screen. The extent is the number of positions, so the largest result is extent - 1.
struct AxisCase {
  const char* what;
  int raw, start, middle, end, extent, expected;
};
void PrintTo(const AxisCase& c, std::ostream* os) { *os << c.what; }

class MapAxis : public ::testing::TestWithParam<AxisCase> {};

TEST_P(MapAxis, GivesThePosition) {
  const AxisCase& c = GetParam();
  EXPECT_EQ(driver::map_axis(c.raw, c.start, c.middle, c.end, c.extent), c.expected) << c.what;
}

// Each half is mapped on its own line, with the middle at extent / 2. Raw 295 between 90 and 500
// gives 205 * 320 / 410 = 160; raw 700 between 400 and 1000 gives 320 + 300 * 320 / 600 = 480. The
// end itself would give 640 and is held at 639. Records may fall instead of rise, and a half whose
// two points coincide must not lead to a division by zero. In the extreme row the whole span is
// 65535, more than a signed 16-bit number holds.
INSTANTIATE_TEST_SUITE_P(
    Cases, MapAxis,
    ::testing::Values(AxisCase{"left edge", 90, 90, 500, 910, 640, 0},
                      AxisCase{"middle", 500, 90, 500, 910, 640, 320},
                      AxisCase{"right edge clamps to the last position", 910, 90, 500, 910, 640, 639},
                      AxisCase{"left half", 295, 90, 500, 910, 640, 160},
                      AxisCase{"right half", 705, 90, 500, 910, 640, 480},
                      AxisCase{"halves of different slopes", 400, 100, 400, 1000, 640, 320},
                      AxisCase{"right half of a lopsided record", 700, 100, 400, 1000, 640, 480},
                      AxisCase{"outside the left edge", 10, 90, 500, 910, 640, 0},
                      AxisCase{"outside the right edge", 1023, 90, 500, 910, 640, 639},
                      AxisCase{"vertical middle", 510, 45, 510, 975, 200, 100},
                      AxisCase{"identity record", 512, 0, 512, 1023, 200, 100},
                      AxisCase{"falling record, start", 900, 900, 500, 100, 640, 0},
                      AxisCase{"falling record, middle", 500, 900, 500, 100, 640, 320},
                      AxisCase{"falling record, late", 300, 900, 500, 100, 640, 480},
                      AxisCase{"first half of no width", 50, 100, 100, 900, 640, 0},
                      AxisCase{"second half of no width", 950, 100, 900, 900, 640, 639},
                      AxisCase{"all three equal", 500, 500, 500, 500, 640, 0},
                      AxisCase{"extreme values do not overflow", 32767, -32768, 0, 32767, 640, 639},
                      AxisCase{"no screen", 10, 0, 512, 1023, 0, 0}));

struct DirectionCase {
  uint8_t code;
  driver::RawWords raw, normalised;
};
void PrintTo(const DirectionCase& c, std::ostream* os) { *os << "code " << int{c.code}; }

class Normalise : public ::testing::TestWithParam<DirectionCase> {};

TEST_P(Normalise, ExchangesFirstThenMirrors) {
  const DirectionCase& c = GetParam();
  EXPECT_EQ(driver::normalise(c.raw, c.code), c.normalised) << "code " << int{c.code};
}

// Bit 4 exchanges the words, then bit 1 turns X into 1023 - X and bit 2 does so for Y. Code 5
// takes {100, 200} to {200, 100} and then to {823, 100}. Mirroring first would give {200, 923},
// which is the answer for code 6, so the order matters.
INSTANTIATE_TEST_SUITE_P(Codes, Normalise,
                         ::testing::Values(DirectionCase{0, {100, 200}, {100, 200}},
                                           DirectionCase{1, {100, 200}, {923, 200}},
                                           DirectionCase{2, {100, 200}, {100, 823}},
                                           DirectionCase{3, {100, 200}, {923, 823}},
                                           DirectionCase{4, {100, 200}, {200, 100}},
                                           DirectionCase{5, {100, 200}, {823, 100}},
                                           DirectionCase{6, {100, 200}, {200, 923}},
                                           DirectionCase{7, {100, 200}, {823, 923}}));

// Every mounting of the panel, read with the direction code a calibration
// finds for it, puts the touch back under the finger.
TEST(RawToPointer, DirectionCodeUndoesEveryMounting) {
  // These are the eight combinations of the three flags, and so the eight direction codes from 0
  // to 7.
  const char* mountings[] = {"", "mirror-x", "mirror-y", "mirror-x,mirror-y",
                             "swap", "swap,mirror-x", "swap,mirror-y", "swap,mirror-x,mirror-y"};
  for (const char* text : mountings) {
    std::string error;
    const PanelOptions options = *parse_panel_options(text, error);
    TouchPanel panel(options);
    // The two fractions differ and neither is the centre, so a missed exchange or mirror moves the
    // result. On 640 x 200 the finger is at 0.25 * 640 = 160 and 0.75 * 200 = 150. The default
    // record maps 0, 512 and 1023 to the edges and middle, which leaves the direction code as the
    // one thing under test.
    const driver::RawWords raw = *panel.touch(0.25, 0.75);
    const driver::Position at = driver::raw_to_pointer(raw, options.direction_code(), CalibrationRecord{}, 640, 200);
    EXPECT_EQ(at, (driver::Position{160, 150})) << "'" << text << "' with code " << int{options.direction_code()};
  }
}

// The record lists its points as X, Y pairs, so 90, 500, 910 calibrate X and 45, 510, 975
// calibrate Y. The far corner ends at 639 and 199, one less than each extent.
TEST(RawToPointer, CalibrationExampleMapsBothAxes) {
  EXPECT_EQ(driver::raw_to_pointer({500, 510}, 0, kExample, 640, 200), (driver::Position{320, 100}));
  EXPECT_EQ(driver::raw_to_pointer({90, 45}, 0, kExample, 640, 200), (driver::Position{0, 0}));
  EXPECT_EQ(driver::raw_to_pointer({910, 975}, 0, kExample, 640, 200), (driver::Position{639, 199}));
  // Mirrored X: raw 523 is 1023 - 500, the middle.
  EXPECT_EQ(driver::raw_to_pointer({523, 510}, 1, kExample, 640, 200), (driver::Position{320, 100}));
}

}  // namespace
}  // namespace host::touch
