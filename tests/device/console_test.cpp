// Line output at the cursor, the screen and cursor helpers, and key input
// with logical key codes.
#include <gmock/gmock.h>

#include "console/fixed_text.h"
#include "console/key_input.h"
#include "console/text_output.h"
#include "device/bios_video.h"
#include "host/pc/machine/clock.h"
#include "host/pc/machine/keyboard.h"
#include "pc/key_names.h"
#include "tests/device/emulated_pc_fixture.h"

namespace {

using core_test::EmulatedPcTest;

class ConsoleTest : public EmulatedPcTest {
 protected:
  ConsoleTest() { device::SET_VMODE(pc, 3); }
  void press(std::string_view name) {
    const auto k = pc::key_from_name(name);
    ASSERT_TRUE(k) << name;
    pc.keyboard().push(*k);
  }
};

// Standard output and standard error are captured apart but share one screen and one cursor. That
// is why "oops" follows "two" on row 1, while the break reaches the output copy as CR LF.
TEST_F(ConsoleTest, TextGoesToTheScreenAndTheStandardOutputCopy) {
  console::write_text(pc, "one");
  console::write_line_break(pc);
  console::write_text(pc, "two");
  console::write_error_text(pc, "oops");
  EXPECT_EQ(console.out, "one\r\ntwo");
  EXPECT_EQ(console.err, "oops");
  const host::TextScreen screen = pc.text_screen();
  EXPECT_EQ(screen.row_text(0).substr(0, 3), "one");
  EXPECT_EQ(screen.row_text(1).substr(0, 7), "twooops");
}

TEST_F(ConsoleTest, ColouredTextTakesItsAttributeAndMovesTheCursorOn) {
  console::write_text(pc, "ab ");
  // "ab " takes columns 0 to 2 and "PATH" 3 to 6. The plain text after it must be back at 0x07,
  // and eleven characters leave the cursor at column 11.
  console::write_coloured(pc, "PATH", 0x0F);
  console::write_text(pc, " ...");
  const host::TextScreen screen = pc.text_screen();
  EXPECT_EQ(screen.row_text(0).substr(0, 11), "ab PATH ...");
  for (int col = 0; col < 11; ++col)
    EXPECT_EQ(screen.at(0, col).attr, col >= 3 && col < 7 ? 0x0F : 0x07) << col;
  EXPECT_EQ(screen.cursor_col, 11);
  EXPECT_EQ(console.out, "ab PATH ...");
}

TEST_F(ConsoleTest, ClearScreenBlanksEverythingAndHomesTheCursor) {
  device::BIOS_SAY(pc, 24, 70, "corner", 0x4E, 0, 0);
  console::set_cursor(pc, 12, 40);
  console::clear_screen(pc);
  const host::TextScreen screen = pc.text_screen();
  for (int row = 0; row < screen.rows; ++row)
    for (int col = 0; col < screen.cols; ++col) {
      ASSERT_EQ(screen.at(row, col).ch, ' ') << row << "," << col;
      ASSERT_EQ(screen.at(row, col).attr, 0x07) << row << "," << col;
    }
  EXPECT_EQ(screen.cursor_row, 0);
  EXPECT_EQ(screen.cursor_col, 0);
}

TEST_F(ConsoleTest, TextCursorHidesAndShowsAgain) {
  console::show_text_cursor(pc, false);
  EXPECT_FALSE(pc.text_screen().cursor_visible);
  console::show_text_cursor(pc, true);
  EXPECT_TRUE(pc.text_screen().cursor_visible);
}

TEST_F(ConsoleTest, KeyNowTakesAWaitingKeyOrReportsNone) {
  // With nothing queued the call returns at once with kNone. The two keys pressed next must then
  // come out in the order they went in.
  EXPECT_EQ(console::key_now(pc), console::key::kNone);
  press("a");
  press("Up");
  EXPECT_EQ(console::key_now(pc), 'a');
  EXPECT_EQ(console::key_now(pc), console::key::kUp);
  EXPECT_EQ(console::key_now(pc), console::key::kNone);
}

TEST_F(ConsoleTest, KeyWithinATimeLimitWaitsThatLongAndNoLonger) {
  const uint32_t start = console::bios_ticks(pc);
  // No key is queued, so the wait has to run to its limit before it gives up with kNone.
  EXPECT_EQ(console::key_within(pc, console::kTicksPerSecond), console::key::kNone);
  const uint32_t waited = console::bios_ticks(pc) - start;
  EXPECT_GE(waited, console::kTicksPerSecond);
  // One tick more is allowed, because the clock can move on between the end of the wait and the
  // reading here.
  EXPECT_LE(waited, console::kTicksPerSecond + 1);
}

TEST_F(ConsoleTest, KeyWithinATimeLimitEndsEarlyOnAKey) {
  press("Esc");
  const uint32_t start = console::bios_ticks(pc);
  EXPECT_EQ(console::key_within(pc, console::kTicksPerSecond), console::key::kEsc);
  // The key was queued before the wait began, so the call should take almost no time. One tick is
  // left for a clock that turns over between the two readings.
  EXPECT_LE(console::bios_ticks(pc) - start, 1u);
  EXPECT_FALSE(pc.keyboard().pending());  // the key was taken
}

TEST_F(ConsoleTest, DiscardDropsAllTypeAhead) {
  // The four keys mix plain characters, Enter and a function key, which has no character of its
  // own.
  for (const char* k : {"a", "b", "Enter", "F5"}) press(k);
  console::discard_keys(pc);
  EXPECT_FALSE(pc.keyboard().pending());
  EXPECT_EQ(console::key_now(pc), console::key::kNone);
}

TEST(LogicalKeyTest, KeystrokesBecomeTheProgramsKeyCodes) {
  struct Case {
    const char* name;
    int code;
  };
  const Case cases[] = {
      {"Up", 5},     {"Down", 24},  {"Left", 19},      {"Right", 4},     {"Home", 1},   {"End", 6},
      {"PgUp", 18},  {"PgDn", 3},   {"Ins", 22},       {"Del", 7},       {"Tab", 9},    {"Shift-Tab", 271},
      {"Enter", 13}, {"Esc", 27},   {"Space", 32},     {"Backspace", 8}, {"F1", 28},    {"F2", -1},
      {"F5", -4},    {"F10", -9},   {"Alt-X", 256 + 0x2D}, {"a", 'a'}, {"Z", 'Z'},
      {"Ctrl-A", 1},  // a control character is its byte, as the BIOS gives it
  };
  for (const Case& c : cases) {
    const auto k = pc::key_from_name(c.name);
    ASSERT_TRUE(k) << c.name;
    EXPECT_EQ(console::logical_key(*k), c.code) << c.name;
  }
}

TEST(FixedTextTest, CutsAtCapacityAndWritesNumbersWithoutBlanks) {
  console::FixedText<8> t("abc");
  // "abc-45" uses six of the eight places, so "xyz" loses its last letter. Text that does not fit
  // is cut without an error.
  t.append_number(-45).append("xyz");
  EXPECT_EQ(t.view(), "abc-45xy");
  console::FixedText<12> n;
  // "0 100 " takes six of twelve places, leaving six for "-21474". INT32_MIN is the hard case for
  // the digits, since its positive value does not fit in an int32_t.
  n.append_number(0).append(' ').append_number(100).append(' ').append_number(INT32_MIN);
  EXPECT_EQ(n.view(), "0 100 -21474");
  t.truncate(2);
  EXPECT_EQ(t.view(), "ab");
}

}  // namespace
