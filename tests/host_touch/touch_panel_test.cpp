/*
 * Checks how a panel turns a touch, given as fractions of the glass, into the two raw words of the
 * driver. Each test parses an option string through options_of, builds a TouchPanel from the
 * result and compares the words it gives with numbers worked out by hand. Mounting and range come
 * first, then the edges, a dead panel and seeded noise.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "host/touch/panel_options.h"
#include "host/touch/touch_panel.h"

namespace host::touch {
namespace {

PanelOptions options_of(const char* text) {
  std::string error;
  const auto options = parse_panel_options(text, error);
  // EXPECT rather than ASSERT, because ASSERT needs a void function; after a parse error the test
  // goes on with default options and is already marked failed.
  EXPECT_TRUE(options) << error;
  return options.value_or(PanelOptions{});
}

// A touch near the top-left corner (horizontal 0.1, vertical 0.2), read
// through each mounting.
struct Mounting {
  const char* options;
  driver::RawWords raw;
};
void PrintTo(const Mounting& c, std::ostream* os) { *os << "'" << c.options << "'"; }

class PanelMounting : public ::testing::TestWithParam<Mounting> {};

// Mirroring acts on the axis of the glass, before the swap: "swap,mirror-x" turns 102 into 921 and
// then puts it in the second word. With range=100-900 the span is 800, so 0.1 gives 100 + 80 =
// 180, and its mirror is 100 + 900 - 180 = 820.
TEST_P(PanelMounting, GivesTheRawWords) {
  TouchPanel panel(options_of(GetParam().options));
  const auto raw = panel.touch(0.1, 0.2);
  ASSERT_TRUE(raw);
  EXPECT_EQ(*raw, GetParam().raw) << GetParam().options;
}

// 0.1 of 1023 is 102, 0.2 is 205; a mirrored value is 1023 minus it.
INSTANTIATE_TEST_SUITE_P(Mountings, PanelMounting,
                         ::testing::Values(Mounting{"", {102, 205}},
                                           Mounting{"mirror-x", {921, 205}},
                                           Mounting{"mirror-y", {102, 818}},
                                           Mounting{"mirror-x,mirror-y", {921, 818}},
                                           Mounting{"swap", {205, 102}},
                                           Mounting{"swap,mirror-x", {205, 921}},
                                           Mounting{"swap,mirror-y", {818, 102}},
                                           Mounting{"swap,mirror-x,mirror-y", {818, 921}},
                                           Mounting{"range=100-900", {180, 260}},
                                           Mounting{"range=100-900,mirror-x", {820, 260}}));

TEST(TouchPanel, EdgesGiveTheEndsOfTheRange) {
  TouchPanel panel(options_of("range=50-950"));
  EXPECT_EQ(panel.touch(0.0, 1.0), (driver::RawWords{50, 950}));
  // Beyond the glass and nonsense fractions stay on the glass.
  EXPECT_EQ(panel.touch(-0.5, 7.0), (driver::RawWords{50, 950}));
  // NaN lands on the low end, 50, while the valid 0.5 still gives 50 + 450 = 500.
  EXPECT_EQ(panel.touch(std::nan(""), 0.5), (driver::RawWords{50, 500}));
}

TEST(TouchPanel, DeadPanelReportsNothing) {
  TouchPanel panel(options_of("dead"));
  EXPECT_FALSE(panel.touch(0.5, 0.5));
}

TEST(TouchPanel, NoiseStaysWithinItsBoundsAndTheRange) {
  TouchPanel panel(options_of("noise=3"));
  std::set<int> seen;
  for (int i = 0; i < 500; ++i) {
    const driver::RawWords centre = *panel.touch(0.5, 0.5);  // 512 without noise
    EXPECT_GE(centre.x, 509);
    EXPECT_LE(centre.x, 515);
    seen.insert(centre.x);
    // At the ends of the range jitter could step outside, so the sum has to be held to 0-1023.
    const driver::RawWords corner = *panel.touch(1.0, 0.0);
    EXPECT_LE(corner.x, 1023);
    EXPECT_GE(corner.y, 0);
  }
  EXPECT_EQ(seen.size(), 7u) << "every jitter value from -3 to +3 turns up";
}

TEST(TouchPanel, NoiseRepeatsForTheSameSeedOnly) {
  const auto run = [](const char* text) {
    TouchPanel panel(options_of(text));
    std::string trace;
    // The commas keep neighbouring numbers apart, so two different traces cannot join into the
    // same string.
    for (int i = 0; i < 20; ++i) trace += std::to_string(panel.touch(0.5, 0.5)->x) + ",";
    return trace;
  };
  EXPECT_EQ(run("noise=5"), run("noise=5"));
  EXPECT_EQ(run("noise=5,seed=9"), run("noise=5,seed=9"));
  EXPECT_NE(run("noise=5,seed=9"), run("noise=5,seed=10"));
}

}  // namespace
}  // namespace host::touch
