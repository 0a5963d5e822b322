// KEYFEED's scripts: what they compile to, and their errors. (The key names
// are the programs' own table, shared with the host's session scripts.)
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "dos/key_feed_script.h"
#include "host/touch/touch_panel.h"

namespace {

namespace kf = dos::key_feed;

// One row of the table below: a script, the step words it must compile to, and the line its error
// must name. Lines count from 1, so an error_line of 0 means the script compiles. Only then are
// the words compared; the failing rows leave them empty.
struct ScriptCase {
  const char* name;
  std::string text;
  std::vector<uint16_t> words;
  uint16_t error_line;
};

// GoogleTest finds this overload by the parameter's type and prints the case by its name; without
// it a failure would show the struct's raw bytes.
void PrintTo(const ScriptCase& c, std::ostream* out) { *out << c.name; }

class KeyFeedScript : public ::testing::TestWithParam<ScriptCase> {};

TEST_P(KeyFeedScript, CompilesToKeysAndWaits) {
  const ScriptCase& c = GetParam();
  // The 16 words are part of the test: the "more than fits" cases are sized to overrun them.
  // Seventeen typed letters need 17 words, and 13 letters with the five words of an expect-pixel
  // step need 18.
  std::array<uint16_t, 16> steps{};
  const kf::ParseResult r = kf::parse_script(c.text, steps);
  EXPECT_EQ(r.error_line, c.error_line) << r.error;
  if (c.error_line == 0) {
    // Only the first r.words entries count as output, so an empty script compares two empty
    // vectors.
    EXPECT_EQ(std::vector<uint16_t>(steps.begin(), steps.begin() + r.words), c.words);
  } else {
    // The wording is left free: a refused script must give some message along with its line.
    EXPECT_FALSE(r.error.empty());
  }
}

// A key is one word, scan code in the high byte and character in the low one: Enter is 0x1C0D, and
// F10, which has no character, 0x4400. The other steps start with a mark word followed by their
// operands, such as the tick count 19 for "wait 1000". The overlong line is a comment, so the
// length limit holds even for lines that compile to nothing.
INSTANTIATE_TEST_SUITE_P(
    Scripts, KeyFeedScript,
    ::testing::Values(
        ScriptCase{"keys_waits_and_text", "key Enter\r\nwait 1000\n# note\n\n  type \"aB \"  \nkey F10",
                   {0x1C0D, kf::kWaitMark, 19, 0x1E61, 0x3042, 0x3920, 0x4400}, 0},
        ScriptCase{"empty", "", {}, 0},
        ScriptCase{"empty_text", "type \"\"", {}, 0},
        ScriptCase{"unknown_key", "key Enter\nkey Bogus\nkey Esc", {}, 2},
        ScriptCase{"text_without_quotes", "type abc", {}, 1},
        ScriptCase{"text_no_key_types", "type \"caf\xE9\"", {}, 1},
        ScriptCase{"wait_without_number", "wait soon", {}, 1},
        ScriptCase{"wait_too_long_a_number", "wait 123456789", {}, 1},
        // "Save & Exit": 'S' 'a' | 'v' 'e' | ' ' '&' | ' ' 'E' | 'x' 'i' | 't', low byte first.
        ScriptCase{"expect_then_key", "expect \"Save & Exit\"\nkey Esc",
                   {kf::kExpectMark, 11, 0x6153, 0x6576, 0x2620, 0x4520, 0x6978, 0x0074, 0x011B}, 0},
        ScriptCase{"expect_even_length", "expect \"OK\"", {kf::kExpectMark, 2, 0x4B4F}, 0},
        ScriptCase{"expect_without_quotes", "expect OK", {}, 1},
        ScriptCase{"expect_empty_text", "expect \"\"", {}, 1},
        ScriptCase{"expect_not_ascii", "key Esc\nexpect \"\xB0\xB1\"", {}, 2},
        ScriptCase{"expect_more_than_fits", "key a\nexpect \"" + std::string(40, 'x') + "\"", {}, 2},
        ScriptCase{"host_only_command", "key Esc\ndump-text SCREEN.TXT", {}, 2},
        // 0.25 * 1023 = 255.75, 0.75 * 1023 = 767.25; 1 and 0 are the edges.
        ScriptCase{"touch_lift", "touch 0.25 .75\nlift\ntouch 1 0.000",
                   {kf::kTouchMark, 256, 767, kf::kLiftMark, kf::kTouchMark, 1023, 0}, 0},
        ScriptCase{"touch_cell", "touch-cell  9   15 \nlift", {kf::kTouchCellMark, 9, 15, kf::kLiftMark}, 0},
        ScriptCase{"touch_past_the_glass", "touch 1.5 0.5", {}, 1},
        ScriptCase{"touch_one_fraction", "touch 0.5", {}, 1},
        ScriptCase{"touch_three_fractions", "touch 0.5 0.5 0.5", {}, 1},
        ScriptCase{"touch_exponent", "touch 5e-1 0.5", {}, 1},
        ScriptCase{"touch_seven_decimals", "touch 0.1234567 0.5", {}, 1},
        ScriptCase{"touch_cell_past_255", "touch-cell 256 0", {}, 1},
        ScriptCase{"touch_cell_negative", "touch-cell -1 3", {}, 1},
        ScriptCase{"lift_with_argument", "lift now", {}, 1},
        // Green and blue in one word (green high), then red.
        ScriptCase{"expect_pixel", "expect-pixel  455 306   FF8001\nkey Esc",
                   {kf::kExpectPixelMark, 455, 306, 0x8001, 0x00FF, 0x011B}, 0},
        ScriptCase{"expect_pixel_lower_case_colour", "expect-pixel 0 65535 0a0b0c",
                   {kf::kExpectPixelMark, 0, 65535, 0x0B0C, 0x000A}, 0},
        ScriptCase{"expect_pixel_past_65535", "expect-pixel 65536 0 000000", {}, 1},
        ScriptCase{"expect_pixel_short_colour", "expect-pixel 1 2 FFF", {}, 1},
        ScriptCase{"expect_pixel_not_hexadecimal", "expect-pixel 1 2 GG0000", {}, 1},
        ScriptCase{"expect_pixel_without_colour", "expect-pixel 1 2", {}, 1},
        ScriptCase{"expect_pixel_extra_word", "expect-pixel 1 2 000000 now", {}, 1},
        ScriptCase{"expect_pixel_more_than_fits", "type \"abcdefghijklm\"\nexpect-pixel 1 2 000000", {}, 2},
        ScriptCase{"line_too_long", "# " + std::string(kf::kLongestLine, 'x'), {}, 1},
        ScriptCase{"more_than_fits", "type \"abcdefghijklmnopq\"", {}, 1}),
    [](const ::testing::TestParamInfo<ScriptCase>& case_info) { return std::string(case_info.param.name); });

// The resident part reads the awaited text back as the compiler packed it.
TEST(KeyFeedExpect, TextReadsBackFromItsStep) {
  // Odd and even lengths both matter, as two characters share a word: "OK" fills one word, while
  // "x" leaves the high byte of its word zero.
  for (const std::string text : {"Save & Exit", "OK", "x"}) {
    std::array<uint16_t, 16> steps{};
    const kf::ParseResult r = kf::parse_script("expect \"" + text + "\"", steps);
    ASSERT_EQ(r.error_line, 0) << r.error;
    // The count covers the whole step: mark, length, then the packed text. For the 11 characters
    // of "Save & Exit" that is 2 + 6 = 8 words.
    ASSERT_EQ(r.words, kf::expect_words(static_cast<uint16_t>(text.size())));
    std::string back;
    // The script holds this one step, so steps[0] is its mark and steps[1] the text's length in
    // characters, not in words.
    for (size_t i = 0; i < steps[1]; ++i) back += kf::expect_char(steps, i);
    EXPECT_EQ(back, text);
  }
}

// A lone lift already counts as touching; keys and waits do not.
TEST(KeyFeedTouch, ScriptSaysItTouches) {
  std::array<uint16_t, 16> steps{};
  EXPECT_FALSE(kf::parse_script("key Esc\nwait 10", steps).touches);
  EXPECT_TRUE(kf::parse_script("key Esc\nlift", steps).touches);
}

// The raw words KEYFEED gives a touch are those of the host's simulated
// panel (default mounting) for the same script line, so that both sides
// touch the same place.
TEST(KeyFeedTouch, RawWordsAreTheHostPanels) {
  host::touch::TouchPanel panel{host::touch::PanelOptions{}};
  // Both edges are included, and the whole-number fraction must round as the panel does with its
  // floating-point one at all 1001 positions.
  for (uint32_t thousandths = 0; thousandths <= 1000; ++thousandths) {
    const std::optional<driver::RawWords> raw = panel.touch(thousandths / 1000.0, 0.5);
    ASSERT_TRUE(raw);
    EXPECT_EQ(kf::raw_for_fraction(thousandths, 1000), raw->x) << thousandths;
  }
  // touch-cell: the host touches (cell + 0.5) / cells of the screen.
  for (const uint16_t cells : std::initializer_list<uint16_t>{25, 30, 43, 50, 40, 80, 132}) {
    // The half cell puts the touch in the middle of its cell: of 25 cells the first is touched at
    // 0.02 and the last at 0.98. Every cell count goes through the panel's x axis, with y held at
    // 0.
    for (uint16_t cell = 0; cell < cells; ++cell) {
      const std::optional<driver::RawWords> raw = panel.touch((cell + 0.5) / cells, 0);
      EXPECT_EQ(kf::raw_for_cell(cell, cells), raw->x) << cell << " of " << cells;
    }
  }
  EXPECT_EQ(kf::raw_for_cell(30, 25), kf::raw_for_cell(24, 25));  // past the last cell: the last
}

// At 18.2 ticks a second, 54 ms is 0.98 of a tick and becomes 1, while 55 ms is 1.001 and becomes
// 2; rounding down would turn a short wait into none. 5000 ms is exactly 91 ticks and gains
// nothing. 9999999 ms would be about 182,000 ticks, more than a 16-bit word holds, so the result
// stops at 65535 instead of wrapping to a shorter wait.
TEST(KeyFeedTicks, RoundMillisecondsUpToWholeTicks) {
  const std::vector<std::pair<uint32_t, uint16_t>> cases{{0, 0}, {1, 1}, {54, 1}, {55, 2}, {1000, 19}, {5000, 91},
                                                         {9999999, 65535}};
  for (const auto& [ms, ticks] : cases) EXPECT_EQ(kf::ticks_for(ms), ticks) << ms;
}

}  // namespace
