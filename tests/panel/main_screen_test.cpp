// The main screen as the program draws it into video memory, and the menu's
// answers to pointer presses a touch cannot make (two buttons at once) or
// that are best seen cell by cell (a press followed while held).
#include <gmock/gmock.h>

#include <array>
#include <cmath>

#include "host/pc/machine/speaker.h"
#include "pc/key_names.h"
#include "tests/panel/scripted_panel_fixture.h"

namespace {

using namespace panel_test;

class MainScreenTest : public ScriptedPanelTest {
 protected:
  // The default settings are in place before a test calls run, so the expected value texts and the
  // expected settings file both come from the same block.
  MainScreenTest() { start(default_block()); }
};

// Checks the columns from `from` to `to`, both included. A negative `ch` leaves the characters
// unchecked. The plus signs widen the bytes to int, so that a failure prints numbers and not
// characters.
void expect_row_attr(const host::TextScreen& s, int row, int from, int to, uint8_t want, int ch = -1) {
  for (int col = from; col <= to; ++col) {
    SCOPED_TRACE("row " + std::to_string(row) + " column " + std::to_string(col));
    EXPECT_EQ(+s.at(row, col).attr, +want);
    if (ch >= 0) {
      EXPECT_EQ(s.at(row, col).ch, ch);
    }
  }
}

TEST_F(MainScreenTest, FirstScreenStandsWhereAndInTheColoursItShould) {
  host::TextScreen shown;
  // The screen is copied while the menu stands; once Esc has ended the program it could no longer
  // be read from the machine.
  EXPECT_EQ(run({main_menu([&](const host::TextScreen& s) { shown = s; }), key("Esc")}), 0);
  const host::TextScreen& s = shown;
  ASSERT_EQ(s.mode, 3);
  ASSERT_EQ(s.cols, 80);

  // Title row, centred, 15/5 across the whole row.
  const std::string title = "TouchScreen - DOS Glidex Control Panel Version 7.2.PS2";
  // The title has 54 characters, so it starts at column (80 - 54) / 2 = 13.
  EXPECT_TRUE(shows_at(s, 0, (80 - static_cast<int>(title.size())) / 2, title)) << s.row_text(0);
  expect_row_attr(s, 0, 0, 79, attr(15, 5));
  expect_row_attr(s, 1, 0, 79, attr(8, 3), 215);
  expect_row_attr(s, 23, 0, 79, attr(5, 3), 216);
  // Only the background is compared, since the text colours differ along the bar: 10 for the
  // caption, 2 for a dark lamp.
  for (int col = 0; col < 80; ++col) EXPECT_EQ(s.at(24, col).attr >> 4, 5) << "status bar column " << col;
  EXPECT_FALSE(s.cursor_visible);

  EXPECT_TRUE(shows_at(s, 3, 11, " Various Functions "));
  EXPECT_TRUE(shows_at(s, 24, 65, "BUTTONS:"));
  // Both ends of a label or value are probed to pin its width. A label at column 10 is 18 wide and
  // ends at 27; its right shadow stands at 28, and the lower one is shifted by one, from 11 to 28.
  // A value is 40 wide, from 30 to 69.
  expect_cells(s, {
                      {"blank of the face", 2, 0, ' ', attr(5, 3)},
                      {"frame top left", 3, 5, 218, attr(0, 3)},
                      {"frame bottom right", 17, 74, 217, attr(0, 3)},
                      {"caption", 3, 11, ' ', attr(11, 3)},
                      {"caption", 3, 12, 'V', attr(11, 3)},
                      // Entry 2 plain: label 9/6, shadows 0/3, value 14/3 over a double line.
                      {"plain label", 7, 10, -1, attr(9, 6)},
                      {"plain label", 7, 27, -1, attr(9, 6)},
                      {"right shadow", 7, 28, 220, attr(0, 3)},
                      {"lower shadow", 8, 11, 223, attr(0, 3)},
                      {"lower shadow", 8, 28, 223, attr(0, 3)},
                      {"plain value", 7, 30, -1, attr(14, 3)},
                      {"plain value", 7, 69, -1, attr(14, 3)},
                      {"line under the value", 8, 30, 205, attr(0, 3)},
                      {"line under the value", 8, 69, 205, attr(0, 3)},
                      // "Save & Exit" is the current entry at start: 14/4, no value.
                      {"highlighted label", 19, 50, -1, attr(14, 4)},
                      {"highlighted label", 19, 67, -1, attr(14, 4)},
                      {"its right shadow", 19, 68, 220, attr(0, 3)},
                      {"its lower shadow", 20, 68, 223, attr(0, 3)},
                      {"caption of the lamps", 24, 65, 'B', attr(10, 5)},
                      {"caption of the lamps", 24, 72, ':', attr(10, 5)},
                      // Lamps, all off: 222 221 in 2/5.
                      {"lamp 1", 24, 73, 222, attr(2, 5)},
                      {"lamp 1", 24, 74, 221, attr(2, 5)},
                      {"lamp 2", 24, 75, 222, attr(2, 5)},
                      {"lamp 3", 24, 77, 222, attr(2, 5)},
                      {"lamp 3", 24, 78, 221, attr(2, 5)},
                  });
  // Labels centred in 18 columns, values in 40.
  expect_texts(s, {{5, 10, "   Serial Port    "},
                   {19, 50, "   Save & Exit    "},
                   {5, 30, "             Auto Detected              "},
                   {13, 30, "      Horizontal 50%, Vertical 50%      "}});
  // The calibration buttons have no value: nothing right of them.
  EXPECT_EQ(s.at(19, 30).attr, attr(9, 6));
  // Column 30 belongs to the blank entry, which has a plain label face of its own. Its lower
  // shadow starts one column in, at 31, as under the other buttons.
  EXPECT_EQ(s.at(20, 31).ch, 223);
}

TEST_F(MainScreenTest, ThePanelPaletteIsLoaded) {
  host::TextScreen shown;
  EXPECT_EQ(run({main_menu([&](const host::TextScreen& s) { shown = s; }), key("Esc")}), 0);
  // Red, green and blue of colours 0 to 15, each from 0 to 63, the range of the VGA palette
  // registers.
  const int rgb[16][3] = {{0, 0, 0},    {21, 21, 63}, {10, 30, 10}, {0, 40, 40},  {63, 0, 0},   {0, 12, 12},
                          {40, 40, 40}, {63, 63, 63}, {21, 21, 21}, {0, 0, 21},   {0, 63, 0},   {0, 63, 63},
                          {63, 0, 0},   {63, 43, 0},  {63, 63, 0},  {63, 63, 63}};
  for (int i = 0; i < 16; ++i) {
    SCOPED_TRACE("colour " + std::to_string(i));
    const host::Rgb& got = shown.colours[static_cast<size_t>(i)];
    // 6-bit intensities widened to 8 bits: within one step of v * 255 / 63.
    EXPECT_NEAR(got.r, std::round(rgb[i][0] * 255.0 / 63), 2);
    // An intensity of 40 becomes 162, and 160 to 164 pass. Full intensity, 63, becomes 255, so a
    // bare shift by two bits, which gives 252, would fail.
    EXPECT_NEAR(got.g, std::round(rgb[i][1] * 255.0 / 63), 2);
    EXPECT_NEAR(got.b, std::round(rgb[i][2] * 255.0 / 63), 2);
  }
}

TEST_F(MainScreenTest, TheCurrentEntryShowsItsValueOnBlackAndTheOldOneTurnsPlain) {
  EXPECT_EQ(run({main_menu(), key("Down"),
                 menu_on(7, 10,
                         [](const host::TextScreen& s) {
                           // The label of the new current entry, all 18 columns of it.
                           expect_row_attr(s, 7, 10, 27, attr(14, 4));
                           // The value changes as well, from 14/3 to 14/0, over its full 40
                           // columns.
                           expect_row_attr(s, 7, 30, 69, attr(14, 0));
                           EXPECT_TRUE(shows_at(s, 7, 30, "              Stream mode               ")) << s.row_text(7);
                           // The entry left behind must be redrawn, or two entries would look
                           // current.
                           expect_row_attr(s, 19, 50, 67, attr(9, 6));
                         }),
                 key("Esc")}),
            0);
}

// Wrapping past the ends skips the disabled entries 1 and 8.
TEST_F(MainScreenTest, ArrowsAndTabWrapPastTheDisabledEntries) {
  // From entry 9, Down passes over entry 1 to entry 2, and Up from 9 passes over 8 to 7. Each
  // menu_on waits for the move before the next key goes in, so a wrong move fails at its own step.
  // Right and Tab follow the order of Down, Left and Shift-Tab that of Up.
  EXPECT_EQ(run({main_menu(), key("Down"), menu_on(7, 10), key("Up"), menu_on(19, 50), key("Up"), menu_on(19, 10),
                 key("Right"), menu_on(19, 50), key("Tab"), menu_on(7, 10), key("Shift-Tab"), menu_on(19, 50),
                 key("Left"), menu_on(19, 10), key("Left"), menu_on(15, 10), key("Esc")}),
            0);
}

// Button bits and lamps run in a different order. Bit 1 is the left button and lamp 1, bit 2 the
// right button and lamp 3, bit 4 the middle button and lamp 2. State 3 therefore leaves the lamp
// in the middle dark.
TEST_F(MainScreenTest, TwoButtonsAtOnceLightTheFirstAndThirdLampsAndSelectNothing) {
  // Both buttons down over "Acceleration": state 3.
  EXPECT_EQ(run({main_menu(), buttons(3, 15, 12),
                 when("lamps 1 and 3 on", [](const host::TextScreen& s) { return s.at(24, 73).attr == attr(13, 5); },
                      [](const host::TextScreen& s) {
                        expect_cells(s, {{"lamp 1", 24, 73, 222, attr(13, 5)},
                                         {"lamp 1", 24, 74, 221, attr(13, 5)},
                                         {"lamp 2", 24, 75, 222, attr(2, 5)},
                                         {"lamp 2", 24, 76, 221, attr(2, 5)},
                                         {"lamp 3", 24, 77, 222, attr(13, 5)},
                                         {"lamp 3", 24, 78, 221, attr(13, 5)}});
                        // With one button down, this cell would no longer be plain: the entry
                        // would be pushed and highlighted.
                        EXPECT_EQ(s.at(15, 10).attr, attr(9, 6)) << "Acceleration stays plain";
                        EXPECT_EQ(s.at(19, 50).attr, attr(14, 4)) << "Save & Exit stays current";
                      }),
                 buttons(0, 15, 12),
                 when("lamps off", [](const host::TextScreen& s) { return s.at(24, 73).attr == attr(2, 5); },
                      [](const host::TextScreen& s) {
                        EXPECT_EQ(s.at(24, 77).attr, attr(2, 5));
                        // Letting go over the entry does not select it either, since the press
                        // never took hold of it.
                        EXPECT_EQ(s.at(19, 50).attr, attr(14, 4));
                      }),
                 // The middle button alone lights the middle lamp.
                 buttons(4, 22, 40),
                 when("lamp 2 on", [](const host::TextScreen& s) { return s.at(24, 75).attr == attr(13, 5); },
                      [](const host::TextScreen& s) {
                        // The outer lamps must stay dark, which shows that state 4 is not taken
                        // for a left or right press.
                        EXPECT_EQ(s.at(24, 73).attr, attr(2, 5));
                        EXPECT_EQ(s.at(24, 77).attr, attr(2, 5));
                      }),
                 buttons(0, 22, 40), key("Esc")}),
            0);
  // Nothing was chosen, so the file still holds the first bytes of the default block.
  EXPECT_EQ(settings_file(), first_bytes(default_block()));
}

// The beep is counted while the button is held, after the release and after the program's end. The
// count must stay 1 throughout: a held button does not repeat the beep, and the release adds none.
TEST_F(MainScreenTest, APressOnSerialPortBeepsWaitsForTheReleaseAndSelectsNothing) {
  EXPECT_EQ(run({main_menu(), buttons(1, 5, 12),
                 act("count the beeps while the button is held",
                     [this](host::EmulatedPc&) { EXPECT_EQ(key_beeps(pc), 1); }),
                 // The program sits in its wait for the release: the entry
                 // is not pressed and nothing else is current.
                 when("still the first screen", [](const host::TextScreen& s) { return s.at(19, 50).attr == attr(14, 4); },
                      [](const host::TextScreen& s) { EXPECT_EQ(s.at(5, 10).attr, attr(9, 6)); }),
                 buttons(0, 5, 12), main_menu(),
                 act("after the release", [this](host::EmulatedPc&) { EXPECT_EQ(key_beeps(pc), 1); }),
                 // Enter acts on "Save & Exit", still the current entry.
                 key("Enter")}),
            0);
  // Enter found "Save & Exit" current, so it ended the program without a second beep.
  EXPECT_EQ(key_beeps(pc), 1);
  EXPECT_EQ(settings_file(), first_bytes(default_block()));
}

TEST_F(MainScreenTest, AKeyThatMeansNothingBeeps) {
  // The count is taken only after the menu is seen again and before Esc, so the one beep can only
  // come from the "a".
  EXPECT_EQ(run({main_menu(), key("a"), main_menu(), act("", [this](host::EmulatedPc&) { EXPECT_EQ(key_beeps(pc), 1); }),
                 key("Esc")}),
            0);
}

// A press makes the entry current at once, but its page opens only if the release falls on it too.
// Here the pointer slides to 22,40 before the release, so the entry stays selected and the menu
// stays up until Enter.
TEST_F(MainScreenTest, PressSlideAndReleaseSelectsWithoutOpening) {
  EXPECT_EQ(
      run({main_menu(), buttons(1, 15, 12),
           // Held: pushed one column right, its shadow gone.
           when("Acceleration pressed", [](const host::TextScreen& s) { return s.at(15, 11).attr == attr(14, 4); },
                [](const host::TextScreen& s) {
                  // The 18-column label now covers 11 to 28 in place of 10 to 27. Column 10 shows
                  // the blank face, and column 28, where the right shadow stood, is part of the
                  // label.
                  expect_cells(s, {{"blank left of the pushed button", 15, 10, ' ', attr(5, 3)},
                                   {"pushed label", 15, 28, -1, attr(14, 4)},
                                   {"no lower shadow", 16, 11, ' ', attr(5, 3)},
                                   {"no lower shadow", 16, 28, ' ', attr(5, 3)},
                                   {"value on black", 15, 30, -1, attr(14, 0)}});
                  // The old entry turns plain during the press, before any release.
                  EXPECT_EQ(s.at(19, 50).attr, attr(9, 6)) << "the old entry is plain";
                }),
           buttons(1, 22, 40), buttons(0, 22, 40),
           menu_on(15, 10,
                   [](const host::TextScreen& s) {
                     // The page's window would have its top edge on row 3 and cover column 40, so
                     // the frame's line there shows that no window is up.
                     EXPECT_EQ(s.at(3, 40).ch, 196) << "no window opened: the frame of the group is whole";
                     // The lower shadow is back, so the button is drawn raised again.
                     EXPECT_EQ(s.at(16, 11).ch, 223);
                   }),
           // Now Enter opens it.
           key("Enter"), when_at(8, 31, " Profile #1 ( Slow ) "), key("Esc"), menu_on(15, 10), key("Esc")}),
      0);
  // Opening the page and leaving it with Esc must not send the driver a setting.
  EXPECT_THAT(setting_commands(), testing::IsEmpty());
}

// The counterpart of the slide: press and release on the same cell of entry 4 open its page with
// no Enter.
TEST_F(MainScreenTest, APressReleasedOnAnEntryOpensItsPage) {
  EXPECT_EQ(run({main_menu(), buttons(1, 11, 20), buttons(0, 11, 20), when_at(7, 29, " Enhance mode "), key("Esc"),
                 menu_on(11, 10), key("Esc")}),
            0);
}

class MainScreenStartTest : public ScriptedPanelTest {
 protected:
  MainScreenStartTest() { start(default_block()); }
};

TEST_F(MainScreenStartTest, KeysTypedBeforeTheMainScreenAreDropped) {
  // The keys go straight into the keyboard before the run, not in as steps, which would wait for
  // the program. If they survived, Down and Enter would open the Virtual Button page.
  pc.keyboard().push(*pc::key_from_name("Down"));
  pc.keyboard().push(*pc::key_from_name("Enter"));
  // The pause gives a leftover key time to act; the second main_menu then has to find the menu
  // still standing.
  EXPECT_EQ(run({main_menu(), act("let it run", [](host::EmulatedPc& p) { p.charge(300'000'000); }), main_menu(),
                 key("Esc")}),
            0);
  EXPECT_THAT(setting_commands(), testing::IsEmpty());
}

TEST_F(MainScreenStartTest, TheExitPutsThePaletteBack) {
  // Taken before the program starts, as the state the exit must restore.
  const auto before = pc.text_screen().colours;
  std::array<host::Rgb, 16> during{};
  EXPECT_EQ(run({main_menu([&during](const host::TextScreen& s) { during = s.colours; }), key("Esc")}), 0);
  // Without this check the test would also pass if the panel never loaded a palette.
  EXPECT_NE(during, before) << "the panel's own palette was in force";
  EXPECT_EQ(pc.text_screen().colours, before);
}

// A monochrome adapter gets mode 7, the same screen in its own memory.
class MonochromePanelTest : public testing::Test {
 protected:
  // The driver and its settings block must be in place before run_session starts the program.
  MonochromePanelTest() {
    pc.set_console_sink(&console);
    pc.install_int33(&driver);
    pc.write(core_test::ScriptedDriver::kBlockAt, default_block());
  }
  // `driver` is declared after `pc` and so is destroyed before it. Taking it out here keeps the
  // machine from holding a pointer to a driver that is gone.
  ~MonochromePanelTest() override { pc.install_int33(nullptr); }
  // Declared before `pc`, which is built with its path, so the folder also outlives the machine.
  test_support::TempFolder drive_c;
  host::EmulatedPc pc{host::PcConfig{drive_c.path(), true, false}};
  core_test::CapturedConsole console;
  core_test::ScriptedDriver driver;
};

TEST_F(MonochromePanelTest, TheMainScreenIsDrawnInMode7) {
  host::TextScreen shown;
  EXPECT_EQ(run_session(pc, {main_menu([&shown](const host::TextScreen& s) { shown = s; }), key("Esc")}), 0);
  EXPECT_EQ(shown.mode, 7);
  EXPECT_TRUE(shows_at(shown, 24, 65, "BUTTONS:"));
  // The title keeps the attribute byte it has in mode 3, 15/5.
  EXPECT_EQ(shown.at(0, 40).attr, attr(15, 5));
}

}  // namespace
