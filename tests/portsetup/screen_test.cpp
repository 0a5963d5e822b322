// The main screen as it stands, cell by cell and colour by colour; the first,
// blinking drawing of the warning; the lit entry as the menu moves; the bar
// of the port being edited.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/pc/machine/clock.h"
#include "tests/portsetup/portconf_fixture.h"

namespace {

using namespace portconf_test;

// Drives the setup program with a list of steps, each waiting for a screen before it sends a key
// or runs a check, so that drawings which are soon replaced can be examined while they stand. The
// fixture stores the standard port file first, which fixes the addresses and IRQs expected on the
// screen. Layout checks go through expect_cells, where one Cells entry is a run of neighbouring
// cells in a single row sharing one attribute; other checks read the emulated clock and the tones.
// No test here leaves through "EXIT SETUP": the runs stop while the program waits for a key.
struct Cells {
  int row, column;
  std::string text;
  // Low four bits are the text colour, the next three the background, and the top bit blinking:
  // 1Eh is yellow on blue.
  uint8_t attribute;
};

// A wrong text is reported and the checking goes on, but the first wrong attribute returns from
// this function and leaves the remaining entries unchecked. The calling test continues.
void expect_cells(const host::TextScreen& s, const std::vector<Cells>& cells) {
  for (const Cells& c : cells) {
    SCOPED_TRACE(testing::Message() << "row " << c.row << ", column " << c.column);
    EXPECT_EQ(s.row_text(c.row).substr(static_cast<size_t>(c.column), c.text.size()), c.text);
    for (size_t i = 0; i < c.text.size(); ++i)
      ASSERT_EQ(s.at(c.row, c.column + static_cast<int>(i)).attr, c.attribute) << "column " << c.column + i;
  }
}

// The block and line characters are given by their code page 437 codes, such as DBh for a full
// block.
std::string times(int n, char c) { return std::string(static_cast<size_t>(n), c); }

class ScreenTest : public PortconfTest {
 protected:
  ScreenTest() { put_data_file(standard_file()); }
};

TEST_F(ScreenTest, TheMainScreenStandsAsLaidOut) {
  // The callback gets the screen by reference during the run, so it is copied here to be examined
  // afterwards.
  host::TextScreen shown;
  EXPECT_EQ(run({main_screen([&](const host::TextScreen& s) { shown = s; })}), kStillRunning);
  // The runs join up: a button covers columns 13-32 with its shadow cell at 33, and a bar covers
  // 35-65 with its shadow at 66. The lower shadows lie one row down and one column to the right.
  // The help line goes on in the same way, 12 + 27 = 39 and 43 + 24 = 67.
  expect_cells(shown, {
      {0, 0, times(80, '\xDF'), 0x19},
      {1, 0, times(11, ' ') + "TouchScreen - Serial Port Parameter Setup Version 7.2.PS2" + times(12, ' '), 0x1E},
      {2, 0, times(80, '\xDC'), 0x19},
      {3, 0, times(80, '\xDB'), 0x0F},
      {4, 0, "\xDB\xDB", 0x0F},
      {4, 2, times(76, ' '), 0x33},
      {4, 78, "\xDB\xDB", 0x0F},
      {23, 2, times(76, ' '), 0x33},
      {24, 0, times(80, '\xDB'), 0x0F},
      // The warning box, steady now.
      {5, 13, times(19, ' ') + "W A R N I N G !" + times(20, ' '), 0x34},
      {6, 13, times(54, '\xCD'), 0x3F},
      {7, 13, " Incorrect changes to below setting could prevent the ", 0x0C},
      {8, 13, " Serial Mouse from operating or operating correctly!  ", 0x0C},
      {9, 13, times(54, '\xCD'), 0x3F},
      // A port entry at rest: button, bar, shadows.
      {11, 13, "     DETECTE #1     ", 0x71},
      {11, 33, "\xDC", 0x30},
      {11, 34, " ", 0x33},
      {11, 35, "    COM1 PORT=03F8h IRQ=4      ", 0x71},
      {11, 66, "\xDC", 0x30},
      {12, 13, " ", 0x33},
      {12, 14, times(20, '\xDF'), 0x30},
      {12, 36, times(31, '\xDF'), 0x30},
      {17, 35, "    COM4 PORT=02E8h IRQ=3      ", 0x71},
      // "EXIT SETUP" is the current entry: lit, its bar empty.
      {19, 13, "     EXIT SETUP     ", 0x4E},
      {19, 35, times(31, ' '), 0x4E},
      {20, 14, times(20, '\xDF'), 0x30},
      // The help line.
      {22, 6, times(6, ' '), 0x28},
      {22, 12, "SELECT FUNCTION:[up]/[down]", 0x2E},
      {22, 39, times(4, ' '), 0x28},
      {22, 43, "EXECUTE FUNCTION:[enter]", 0x2E},
      {22, 67, times(7, ' '), 0x28},
  });
  EXPECT_FALSE(shown.cursor_visible);
  // Mode 3 is colour text with 80 columns.
  EXPECT_EQ(shown.mode, 3);
}

TEST_F(ScreenTest, TheWarningTitleBlinksForASecondFirst) {
  uint64_t blinking_at = 0, steady_at = 0;
  const std::string title = times(19, ' ') + "W A R N I N G !" + times(20, ' ');
  // The title's text is the same in both phases, so this step waits for the attribute instead.
  // Column 32 is the "W": 13 plus 19 blanks.
  Step steady{{}, [](const host::TextScreen& s) { return s.at(5, 32).attr == 0x34; },
              [&](const host::TextScreen&) { steady_at = pc.clock().now_ns(); }, "the steady title"};
  run({when_at(5, 13, title,
               [&](const host::TextScreen& s) {
                 blinking_at = pc.clock().now_ns();
                 expect_cells(s, {{5, 13, title, 0x8C}});  // R+/N*: bright red on black, blinking
                 // main_screen() waits for the help text at this place, so it cannot match while
                 // the title still blinks.
                 EXPECT_EQ(s.row_text(22).substr(12, 6), "      ") << "no help line yet";
               }),
       steady});
  // Emulated time in nanoseconds, so the speed of the host does not matter.
  const double seconds = static_cast<double>(steady_at - blinking_at) / 1e9;
  EXPECT_GT(seconds, 0.9);
  EXPECT_LT(seconds, 1.1);
}

TEST_F(ScreenTest, AKeyEndsTheBlinkingSoonerAndDoesNotReachTheMenu) {
  uint64_t steady_at = 0;
  run({when_at(5, 32, "W A R N I N G !"), key("Down"),
       Step{{}, [](const host::TextScreen& s) { return s.at(5, 32).attr == 0x34; },
            [&](const host::TextScreen&) { steady_at = pc.clock().now_ns(); }, "the steady title"},
       main_screen([](const host::TextScreen& s) {
         // Had the key reached the menu, "Down" would have wrapped to the first entry and row 19
         // would be unlit.
         EXPECT_EQ(s.at(19, 13).attr, 0x4E) << "still on EXIT SETUP";
         EXPECT_EQ(s.row_text(22).substr(43, 24), "EXECUTE FUNCTION:[enter]");
       })});
  // This is the clock's own reading, not a difference as in the test above, so the time before the
  // first drawing counts too.
  EXPECT_LT(static_cast<double>(steady_at) / 1e9, 0.5);
}

TEST_F(ScreenTest, TheLitEntryFollowsTheKeysAndWraps) {
  struct Case {
    const char* name;
    std::vector<const char*> keys;
    int lit;  // entry 1 to 5
  };
  // The menu starts on entry 5. Seven times "Down" gives 1, 2, 3, 4, 5, 1, 2; Ctrl-E twice and
  // Ctrl-X once give 4, 3, 4.
  const Case cases[] = {
      {"up from EXIT SETUP", {"Up"}, 4},
      {"down from EXIT SETUP wraps", {"Down"}, 1},
      {"up from the first wraps", {"Down", "Up"}, 5},
      {"Ctrl+E and Ctrl+X", {"Ctrl-E", "Ctrl-E", "Ctrl-X"}, 4},
      {"round and round", {"Down", "Down", "Down", "Down", "Down", "Down", "Down"}, 2},
      {"other keys stay", {"Up", "Left", "a", "Esc", "Tab"}, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The keys must wait for the main screen, since one pressed during the blinking would be
    // swallowed.
    std::vector<Step> steps{main_screen()};
    for (const char* k : c.keys) steps.push_back(key(k));
    steps.push_back(main_screen([&](const host::TextScreen& s) {
      for (int entry = 1; entry <= 5; ++entry) {
        // Entries stand two rows apart: entry 1 on row 11, entry 5 on row 19.
        const int row = 9 + 2 * entry;
        const uint8_t expected = entry == c.lit ? 0x4E : 0x71;
        EXPECT_EQ(s.at(row, 13).attr, expected) << "button " << entry;
        EXPECT_EQ(s.at(row, 40).attr, expected) << "bar " << entry;
      }
      // Both texts fill 24 cells; the two blanks after the shorter one cover the end of the
      // longer.
      EXPECT_EQ(s.row_text(22).substr(43, 24), c.lit == 5 ? "EXECUTE FUNCTION:[enter]" : "MODIFY SETTING:[enter]  ");
    }));
    EXPECT_EQ(run(steps), kStillRunning);
  }
}

TEST_F(ScreenTest, KeysTheMenuDoesNotTakeOnlySoundTheKeyTone) {
  host::TextScreen before;
  run({main_screen([&](const host::TextScreen& s) { before = s; }), key("Esc"), key("x"),
       main_screen([&](const host::TextScreen& s) { EXPECT_TRUE(s.cells == before.cells); })});
  // One key gives seven falling tones. Two keys are fed, so exactly fourteen are expected and the
  // drawing itself must be silent.
  const std::vector<int> key_tone{3964, 1762, 784, 349, 165, 73, 33};
  std::vector<int> expected = key_tone;
  expected.insert(expected.end(), key_tone.begin(), key_tone.end());
  EXPECT_EQ(tones_heard(), expected);
}

TEST_F(ScreenTest, ThePortBeingEditedStandsWithoutItsShadowInTheFormColours) {
  // Two "Down" keys go from entry 5 over 1 to 2, on row 13. The address begins at column 49, after
  // the 14 characters from column 35.
  run({main_screen(), key("Down"), key("Down"), key("Enter"), when_at(13, 49, "02F8", [](const host::TextScreen& s) {
         // Attribute 33h has the same text and background colour, so the shadow characters stay in
         // their cells but cannot be seen.
         expect_cells(s, {
             {13, 13, "     DETECTE #2     ", 0x4E},  // the button lit
             {13, 35, "    COM2 PORT=", 0x1D},        // RB+/B
             {13, 49, "02F8", 0x0A},                  // the address field edited, G+/N
             {13, 53, "h IRQ=", 0x1D},
             {13, 59, " 3", 0x1A},                    // the IRQ field, G+/B
             {13, 61, "     ", 0x1D},
             {13, 66, "\xDC", 0x33},                  // shadow cells in the area's colour
             {14, 36, times(31, '\xDF'), 0x33},
             {14, 14, times(20, '\xDF'), 0x30},       // the button keeps its shadow
         });
         EXPECT_TRUE(s.cursor_visible);
         EXPECT_EQ(s.cursor_row, 13);
         EXPECT_EQ(s.cursor_col, 49);
       }),
       key("Esc"),
       main_screen([](const host::TextScreen& s) {
         // After Esc the bar is drawn as the lit menu entry again: the IRQ loses the leading blank
         // it had in the form, and the shadow returns to 30h.
         expect_cells(s, {{13, 35, "    COM2 PORT=02F8h IRQ=3      ", 0x4E}, {14, 36, times(31, '\xDF'), 0x30}});
         EXPECT_FALSE(s.cursor_visible);
       })});
}

}  // namespace
