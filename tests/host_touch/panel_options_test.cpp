/*
 * Feeds option texts to parse_panel_options and checks both outcomes: an accepted text gives an
 * options value with the expected fields, a refused one gives an empty optional and a message that
 * names the offending item. Two tables drive the parameterised suites, and single tests cover the
 * seed, the direction code and the items for a real panel. The parser answers through its return
 * value and through the error string handed in by reference, so the tests look at both.
 */
#include <gtest/gtest.h>

#include <string>

#include "host/touch/panel_options.h"

namespace host::touch {
namespace {

// The rows below fill this by position: the four flags in this order, then the noise, then the two
// ends of the range. Changing the order of the fields silently changes what the rows mean.
struct GoodText {
  const char* text;
  bool swap, mirror_x, mirror_y, dead;
  int noise, lo, hi;
};
// googletest finds this by argument-dependent lookup, so it has to stay in the namespace of
// GoodText. Without it a failing row would be printed as raw bytes.
void PrintTo(const GoodText& c, std::ostream* os) { *os << c.text; }

class PanelOptionsGood : public ::testing::TestWithParam<GoodText> {};

TEST_P(PanelOptionsGood, GivesTheOptions) {
  const GoodText& c = GetParam();
  std::string error;
  const auto options = parse_panel_options(c.text, error);
  // This has to be an ASSERT: the lines after it dereference the optional, which is empty when the
  // text was refused.
  ASSERT_TRUE(options) << c.text << ": " << error;
  EXPECT_EQ(options->swap, c.swap);
  EXPECT_EQ(options->mirror_x, c.mirror_x);
  EXPECT_EQ(options->mirror_y, c.mirror_y);
  EXPECT_EQ(options->dead, c.dead);
  EXPECT_EQ(options->noise, c.noise);
  EXPECT_EQ(options->range_lo, c.lo);
  EXPECT_EQ(options->range_hi, c.hi);
}

// An empty text and one of blanks give the defaults: no flags, no noise, range 0-1023. A blank
// after a comma is skipped, and the items may come in any order. The noise values 0 and 1000 are
// accepted, while 1001 stands in the table of refused texts.
INSTANTIATE_TEST_SUITE_P(Texts, PanelOptionsGood,
                         ::testing::Values(GoodText{"", false, false, false, false, 0, 0, 1023},
                                           GoodText{"  ", false, false, false, false, 0, 0, 1023},
                                           GoodText{"swap", true, false, false, false, 0, 0, 1023},
                                           GoodText{"swap,mirror-x,noise=2", true, true, false, false, 2, 0, 1023},
                                           GoodText{"mirror-y, mirror-x", false, true, true, false, 0, 0, 1023},
                                           GoodText{"range=100-900", false, false, false, false, 0, 100, 900},
                                           GoodText{"range=0-32767", false, false, false, false, 0, 0, 32767},
                                           GoodText{"dead", false, false, false, true, 0, 0, 1023},
                                           GoodText{"noise=0", false, false, false, false, 0, 0, 1023},
                                           GoodText{"noise=1000", false, false, false, false, 1000, 0, 1023}));

TEST(PanelOptions, SeedIsTaken) {
  std::string error;
  const auto options = parse_panel_options("noise=3,seed=42", error);
  ASSERT_TRUE(options) << error;
  EXPECT_EQ(options->seed, 42u);
}

// The code is a sum of bits: 1 for mirror-x, 2 for mirror-y, 4 for swap. So swap with mirror-x
// gives 4 + 1 = 5, and all three give 7.
TEST(PanelOptions, DirectionCodeFollowsTheMounting) {
  std::string error;
  EXPECT_EQ(parse_panel_options("swap,mirror-x", error)->direction_code(), 5);
  EXPECT_EQ(parse_panel_options("mirror-y", error)->direction_code(), 2);
  EXPECT_EQ(parse_panel_options("swap,mirror-x,mirror-y", error)->direction_code(), 7);
}

struct BadText {
  const char* text;
  const char* named;  // what the message must name
};
void PrintTo(const BadText& c, std::ostream* os) { *os << c.text; }

class PanelOptionsBad : public ::testing::TestWithParam<BadText> {};

TEST_P(PanelOptionsBad, NamesTheBadItem) {
  const BadText& c = GetParam();
  std::string error;
  EXPECT_FALSE(parse_panel_options(c.text, error)) << c.text;
  EXPECT_NE(error.find(c.named), std::string::npos) << c.text << " gave: " << error;
}

// The expected names include the quotes, so 'mirror' cannot be satisfied by a message about
// mirror-x. A bad value is quoted with its whole item, a repeated item by its key alone: the
// second noise gives 'noise', not 'noise=2'. A comma at the start, at the end or doubled leaves an
// empty item, which is refused although a wholly empty text is not.
INSTANTIATE_TEST_SUITE_P(Texts, PanelOptionsBad,
                         ::testing::Values(BadText{"swop", "'swop'"},
                                           BadText{"swap,mirror", "'mirror'"},
                                           BadText{"noise", "'noise'"},
                                           BadText{"noise=", "'noise='"},
                                           BadText{"noise=-1", "'noise=-1'"},
                                           BadText{"noise=2x", "'noise=2x'"},
                                           BadText{"noise=1001", "'noise=1001'"},
                                           BadText{"range=900-100", "'range=900-100'"},
                                           BadText{"range=5-5", "'range=5-5'"},
                                           BadText{"range=0-40000", "'range=0-40000'"},
                                           BadText{"range=100", "'range=100'"},
                                           BadText{"seed=x", "'seed=x'"},
                                           BadText{"swap=1", "'swap=1'"},
                                           BadText{"swap,swap", "'swap'"},
                                           BadText{"noise=1,noise=2", "'noise'"},
                                           BadText{"swap,", "empty"},
                                           BadText{",swap", "empty"},
                                           BadText{"swap,,dead", "empty"}));

// The real panel's items: what they set, and the combinations that make no sense.
TEST(PanelOptions, RealPanelItems) {
  // Naming a device or a recording is what makes real() true. Grabbing is on unless nograb is
  // given, as the recording further down shows.
  std::string error;
  const auto device = parse_panel_options("device=/dev/input/event7,nograb,mirror-x", error);
  ASSERT_TRUE(device) << error;
  EXPECT_EQ(device->device, "/dev/input/event7");
  EXPECT_FALSE(device->grab);
  EXPECT_TRUE(device->mirror_x);
  EXPECT_TRUE(device->real());
  const auto recording = parse_panel_options("recording=touches.evemu,swap", error);
  ASSERT_TRUE(recording) << error;
  EXPECT_EQ(recording->recording, "touches.evemu");
  EXPECT_TRUE(recording->grab);
  EXPECT_TRUE(recording->swap);
  EXPECT_FALSE(parse_panel_options("swap", error)->real());
  // An empty name is refused, nograb needs a device to apply to, and a panel has one source, so a
  // device and a recording exclude each other.
  for (const char* bad : {"device=", "recording=", "nograb", "recording=a,nograb", "device=a,recording=b"}) {
    EXPECT_FALSE(parse_panel_options(bad, error)) << bad;
    EXPECT_FALSE(error.empty()) << bad;
  }
}

}  // namespace
}  // namespace host::touch
