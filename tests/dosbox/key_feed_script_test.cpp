// KEYFEED's scripts: what they compile to, and their errors. (The key names
// are the programs' own table, shared with the host's session scripts.)
#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>
#include <vector>

#include "dos/key_feed_script.h"

namespace {

namespace kf = dos::key_feed;

struct ScriptCase {
  const char* name;
  std::string text;
  std::vector<uint16_t> words;
  uint16_t error_line;
};

void PrintTo(const ScriptCase& c, std::ostream* out) { *out << c.name; }

class KeyFeedScript : public ::testing::TestWithParam<ScriptCase> {};

TEST_P(KeyFeedScript, CompilesToKeysAndWaits) {
  const ScriptCase& c = GetParam();
  std::array<uint16_t, 16> steps{};
  const kf::ParseResult r = kf::parse_script(c.text, steps);
  EXPECT_EQ(r.error_line, c.error_line) << r.error;
  if (c.error_line == 0) {
    EXPECT_EQ(std::vector<uint16_t>(steps.begin(), steps.begin() + r.words), c.words);
  } else {
    EXPECT_FALSE(r.error.empty());
  }
}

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
        ScriptCase{"host_only_command", "key Esc\ntouch 0.5 0.5", {}, 2},
        ScriptCase{"line_too_long", "# " + std::string(kf::kLongestLine, 'x'), {}, 1},
        ScriptCase{"more_than_fits", "type \"abcdefghijklmnopq\"", {}, 1}),
    [](const ::testing::TestParamInfo<ScriptCase>& info) { return std::string(info.param.name); });

// The resident part reads the awaited text back as the compiler packed it.
TEST(KeyFeedExpect, TextReadsBackFromItsStep) {
  for (const std::string text : {"Save & Exit", "OK", "x"}) {
    std::array<uint16_t, 16> steps{};
    const kf::ParseResult r = kf::parse_script("expect \"" + text + "\"", steps);
    ASSERT_EQ(r.error_line, 0) << r.error;
    ASSERT_EQ(r.words, kf::expect_words(static_cast<uint16_t>(text.size())));
    std::string back;
    for (size_t i = 0; i < steps[1]; ++i) back += kf::expect_char(steps, i);
    EXPECT_EQ(back, text);
  }
}

TEST(KeyFeedTicks, RoundMillisecondsUpToWholeTicks) {
  const std::vector<std::pair<uint32_t, uint16_t>> cases{{0, 0}, {1, 1}, {54, 1}, {55, 2}, {1000, 19}, {5000, 91},
                                                         {9999999, 65535}};
  for (const auto& [ms, ticks] : cases) EXPECT_EQ(kf::ticks_for(ms), ticks) << ms;
}

}  // namespace
