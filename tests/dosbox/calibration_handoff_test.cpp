// The command tail PADCALIB.EXE takes from PADCONF.EXE: the far address of
// the hand-over record, and nothing else; and the screens and depths it
// accepts.
#include "dos/calibration_handoff.h"

#include <gtest/gtest.h>

#include <optional>
#include <string_view>

namespace {

// An empty address means that the tail must be refused.
struct TailCase {
  std::string_view tail;
  std::optional<pc::FarPtr> address;
};

// An address is exactly four hex digits, a colon and four more, in either case, with blanks, a tab
// or a carriage return allowed around it. A digit too few or too many, another separator or a
// second address refuses the whole tail.
TEST(CalibrationHandoffTail, ReadsOnlyAFarAddressInHex) {
  const TailCase cases[] = {
      {" 1A2B:003C", pc::FarPtr{0x1A2B, 0x003C}},
      {"1a2b:003c\r", pc::FarPtr{0x1A2B, 0x003C}},
      {"\t FFFF:0000  ", pc::FarPtr{0xFFFF, 0x0000}},
      {"", std::nullopt},
      {"   ", std::nullopt},
      {"1A2B003C", std::nullopt},
      {"1A2B:3C", std::nullopt},
      {"1A2B:003C0", std::nullopt},
      {"01A2B:003C", std::nullopt},
      {"1A2B;003C", std::nullopt},
      {"1G2B:003C", std::nullopt},
      {"1A2B:003C 0000:0000", std::nullopt},
      {"/? ", std::nullopt},
  };
  for (const TailCase& c : cases) {
    SCOPED_TRACE(std::string(c.tail));
    const std::optional<pc::FarPtr> got = dos::read_far_address(c.tail);
    // Asserted, not just expected, so that the address below is dereferenced only when the case
    // has one.
    ASSERT_EQ(got.has_value(), c.address.has_value());
    if (got) {
      EXPECT_EQ(*got, *c.address);
    }
  }
}

TEST(CalibrationHandoffDepth, TheFiveOfTheVesaRows) {
  // The match is on the exact text: "016" is known but "16" is not, and a small k or a trailing
  // blank is refused.
  for (std::string_view d : {"016", "256", "32K", "64K", "16M"}) EXPECT_TRUE(dos::known_depth(d)) << d;
  for (std::string_view d : {"", "16", "4", "2", "32k", "256 ", "16MB"}) EXPECT_FALSE(dos::known_depth(d)) << d;
}

TEST(CalibrationHandoffScreen, ACellScreenOrThePixelScreenAtADepth) {
  using dos::Screen;
  struct ScreenCase {
    Screen screen;
    std::string_view depth;
    bool known;
  };
  // The last two rows use numbers outside the three screens. Each has a depth that a real screen
  // would be accepted with, "256" as for the pixel screen and "" as for a cell screen, so the
  // refusal can come only from the screen value.
  const ScreenCase cases[] = {
      {Screen::kStandardVga, "", true},    {Screen::kVesaText, "", true},     {Screen::kPixel, "256", true},
      {Screen::kPixel, "016", true},       {Screen::kPixel, "", false},       {Screen::kPixel, "16", false},
      {static_cast<Screen>(0), "256", false}, {static_cast<Screen>(4), "", false},
  };
  for (const ScreenCase& c : cases)
    EXPECT_EQ(dos::known_screen(c.screen, c.depth), c.known) << static_cast<int>(c.screen) << " " << c.depth;
}

}  // namespace
