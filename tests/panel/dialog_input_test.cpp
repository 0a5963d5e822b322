// How a page takes keys and pointer presses: focus moves with Tab, presses
// followed while held, and what each sends.
#include <gmock/gmock.h>

#include "tests/panel/scripted_panel_fixture.h"

namespace {

using namespace panel_test;
using testing::ElementsAre;
using testing::IsEmpty;

class DialogInputTest : public ScriptedPanelTest {
 protected:
  // Every test begins with the default block, so the first option is marked, both speeds are 10
  // and the sliders are linked.
  DialogInputTest() { start(default_block()); }

  // Waits until the cell has the colours 14 on 4, which mark the focused element. Steps after it
  // can then rely on the key before having been handled.
  static SessionStep focused(int row, int column) {
    return when("focus at " + std::to_string(row) + "," + std::to_string(column),
                [=](const host::TextScreen& s) { return s.at(row, column).attr == attr(14, 4); });
  }
  // Checked inside screen steps to tell that a button left the page standing; in the main menu
  // this cell does not hold the full block.
  static bool page_open(const host::TextScreen& s) { return s.at(10, 22).ch == 219; }
};

TEST_F(DialogInputTest, TabWalksTheCommandsThenWrapsToTheFirstGroup) {
  // The three commands start in columns 26, 37 and 48 of row 18. Going forward, Tab stops at each
  // of them, but going back it enters the row at its first button and not at the last. The first
  // Esc closes the page, the second ends the panel.
  EXPECT_EQ(run(virtual_button_page() + Steps{focused(8, 31), key("Tab"), focused(18, 26), key("Tab"), focused(18, 37),
                                               key("Tab"), focused(18, 48), key("Tab"), focused(8, 31),
                                               // and back: Shift-Tab from the options to the command row's first.
                                               key("Shift-Tab"), focused(18, 26), key("Esc"), menu_on(7, 10),
                                               key("Esc")}),
            0);
  EXPECT_THAT(setting_commands(), IsEmpty());
}

TEST_F(DialogInputTest, EnterOnAnOptionDoesNothingAndEnterOnApplyKeepsThePageOpen) {
  // Options stand on rows 8, 10, 12 and 14, so two steps down choose the third. Tab reaches the
  // first command and Left wraps from there to the last one, Apply. The check between them shows
  // that moving the mark and pressing Enter on an option send nothing.
  EXPECT_EQ(run(virtual_button_page() +
                Steps{key("Down"), focused(10, 31), key("Enter"), key("Down"), focused(12, 31),
                      act("nothing sent yet", [this](host::EmulatedPc&) { EXPECT_THAT(setting_commands(), IsEmpty()); }),
                      key("Tab"), key("Left"), focused(18, 48), key("Enter"),
                      when("Apply raised again", [](const host::TextScreen& s) { return s.at(18, 48).attr == attr(14, 4); },
                           [](const host::TextScreen& s) { EXPECT_TRUE(page_open(s)); }),
                      act("Apply sent", [this](host::EmulatedPc&) {
                        // Setting 1 with value 3, the option on row 12.
                        EXPECT_THAT(setting_commands(), ElementsAre(SettingCommand{1, 3}));
                      }),
                      key("Esc"), menu_on(7, 10), key("Esc")}),
            0);
  // Checked again after Esc: leaving the page neither repeats the command nor takes back what
  // Apply has sent.
  EXPECT_THAT(setting_commands(), ElementsAre(SettingCommand{1, 3}));
}

TEST_F(DialogInputTest, APressOnOkFromAnotherGroupIsFollowedUntilTheRelease) {
  // The arguments of buttons() are the button state, the row and the column. The first press and
  // release choose the option on row 12; the second press is held on OK, which may run only once
  // the button is up.
  EXPECT_EQ(run(virtual_button_page() +
                Steps{buttons(1, 12, 33), buttons(0, 12, 33),
                      when("Touch down mode marked", [](const host::TextScreen& s) { return s.at(12, 29).ch == 4; }),
                      buttons(1, 18, 40),
                      // Held: OK focused and drawn pressed (one column right, shadow gone).
                      when("OK pressed", [](const host::TextScreen& s) { return s.at(18, 38).attr == attr(14, 4); },
                           [](const host::TextScreen& s) {
                             // Pushed, the button moves from column 37 to 38, so its old first
                             // column must take the page's background again.
                             EXPECT_EQ(s.at(18, 37).attr, attr(0, 1)) << "the blank left of the pushed button";
                             EXPECT_EQ(s.at(19, 38).ch, ' ');
                             EXPECT_TRUE(page_open(s));
                           }),
                      act("not yet sent", [this](host::EmulatedPc&) { EXPECT_THAT(setting_commands(), IsEmpty()); }),
                      buttons(0, 18, 40), menu_on(7, 10), key("Esc")}),
            0);
  // The release sent the option chosen by the pointer, exactly once.
  EXPECT_THAT(setting_commands(), ElementsAre(SettingCommand{1, 3}));
}

TEST_F(DialogInputTest, APressSlidOffACommandRunsNothing) {
  // The press begins on OK in column 40, slides to column 60 and ends there, so the button rises
  // without running but keeps the focus. The same is done downwards from Apply, to row 20. Esc
  // then drops the second option chosen with Down.
  EXPECT_EQ(run(virtual_button_page() +
                Steps{key("Down"), focused(10, 31), buttons(1, 18, 40), buttons(1, 18, 60), buttons(0, 18, 60),
                      when("OK raised and focused", [](const host::TextScreen& s) { return s.at(18, 37).attr == attr(14, 4); },
                           [](const host::TextScreen& s) { EXPECT_TRUE(page_open(s)); }),
                      // Apply slid off too.
                      buttons(1, 18, 50), buttons(1, 20, 50), buttons(0, 20, 50), focused(18, 48),
                      act("", [this](host::EmulatedPc&) { EXPECT_THAT(setting_commands(), IsEmpty()); }), key("Esc"),
                      menu_on(7, 10), key("Esc")}),
            0);
  EXPECT_THAT(setting_commands(), IsEmpty());
  // The changed mark was never confirmed, so the file must equal the defaults.
  EXPECT_EQ(settings_file(), first_bytes(default_block()));
}

TEST_F(DialogInputTest, OnePressOnAnUnfocusedSlidersArrowStepsItOnce) {
  // Linked: the step moves both sliders, from 10 to 9.
  EXPECT_EQ(run(mouse_speed_page() +
                Steps{buttons(1, 15, 33),
                      when("vertical focused", [](const host::TextScreen& s) { return s.at(15, 19).attr == attr(14, 4); }),
                      // Still held: many polls, no second step.
                      act("hold", [](host::EmulatedPc& p) { p.charge(500'000'000); }),
                      when("both at 45%", [](const host::TextScreen& s) {
                        // A step of the speed is worth 5 percent, so 9 is shown as 45%. Both rows
                        // have to show it, as the linked sliders move together.
                        return s.row_text(9).find("45%") != std::string::npos && s.row_text(13).find("45%") != std::string::npos;
                      }, [](const host::TextScreen& s) {
                        // The thumb's column is 34 + speed, so 34 + 9 = 43.
                        EXPECT_EQ(s.at(11, 43).ch, 219) << "thumb of the horizontal slider at 9";
                        EXPECT_EQ(s.at(15, 43).ch, 219) << "thumb of the vertical slider at 9";
                      }),
                      buttons(0, 15, 33), key("Tab"), key("Right"), key("Enter"), menu_on(13, 10,
                          [](const host::TextScreen& s) {
                            // The menu entry has to show the new speeds once OK has closed the
                            // page.
                            EXPECT_NE(s.row_text(13).find("Horizontal 45%, Vertical 45%"), std::string::npos) << s.row_text(13);
                          }),
                      key("Esc")}),
            0);
  // Both speeds travel in one command; a repeat while the button was held would have sent less
  // than 9.
  EXPECT_THAT(setting_commands(), ElementsAre(SettingCommand{5, 9 * 256 + 9}));
}

TEST_F(DialogInputTest, APressOnTheSwitchTogglesItOnce) {
  // Row 6 shows "[Y]" while the sliders are linked and "[ ]" after the press. Looking again after
  // the long hold catches a switch that toggles at every poll. Esc then drops the change.
  EXPECT_EQ(run(mouse_speed_page() + Steps{buttons(1, 6, 25), when_at(6, 20, "[ ]"),
                                           act("hold", [](host::EmulatedPc& p) { p.charge(500'000'000); }),
                                           when_at(6, 20, "[ ]"), buttons(0, 6, 25), key("Esc"), menu_on(13, 10),
                                           key("Esc")}),
            0);
  EXPECT_THAT(setting_commands(), IsEmpty());
}

TEST_F(DialogInputTest, UpAndDownWrapOverOptionsAndSliders) {
  // Focus and mark move together in an option group, so the step waits for both: character 4
  // between the brackets and the focus colours on the text.
  const auto marked = [](int row) {
    return when("option at row " + std::to_string(row) + " marked",
                [row](const host::TextScreen& s) { return s.at(row, 29).ch == 4 && s.at(row, 31).attr == attr(14, 4); });
  };
  // Up from the first option goes to the last one on row 14, and Down comes back to row 8. The two
  // sliders wrap in the same way between rows 11 and 15, after Tab has left the switch.
  EXPECT_EQ(run(virtual_button_page() + Steps{key("Up"), marked(14), key("Down"), marked(8), key("Esc"), menu_on(7, 10),
                                               // 2 -> 9 -> 7 -> 6 -> 5
                                               key("Up"), key("Up"), key("Up"), key("Up"), menu_on(13, 10), key("Enter"),
                                               when_at(8, 19, " Adjustment "), key("Tab"), focused(11, 19), key("Up"),
                                               focused(15, 19), key("Down"), focused(11, 19), key("Esc"),
                                               menu_on(13, 10), key("Esc")}),
            0);
  EXPECT_THAT(setting_commands(), IsEmpty());
}

// Esc in any group of the Mouse Speed page closes it without sending, after
// the sliders or the switch have moved; the next visit starts as before.
class EscOnMouseSpeed : public DialogInputTest, public testing::WithParamInterface<std::vector<const char*>> {};

TEST_P(EscOnMouseSpeed, SendsNothing) {
  Steps steps = mouse_speed_page();
  for (const char* k : GetParam()) steps.push_back(key(k));
  // Opening the page a second time shows whether Esc also dropped the changes kept in memory,
  // which the commands and the file alone would not reveal.
  steps = steps + Steps{key("Esc"), menu_on(13, 10), key("Enter"),
                        when_at(8, 19, " Adjustment ",
                                [](const host::TextScreen& s) {
                                  EXPECT_TRUE(shows_at(s, 6, 20, "[Y]")) << s.row_text(6);
                                  // The default speed 10 puts the thumb in column 34 + 10 = 44.
                                  EXPECT_EQ(s.at(11, 44).ch, 219) << "thumb at 10: " << s.row_text(11);
                                  EXPECT_EQ(s.at(15, 44).ch, 219) << "thumb at 10: " << s.row_text(15);
                                }),
                        key("Esc"), menu_on(13, 10), key("Esc")};
  EXPECT_EQ(run(steps), 0);
  EXPECT_THAT(setting_commands(), IsEmpty());
  EXPECT_EQ(settings_file(), first_bytes(default_block()));
}

// The key lists end in different groups: on the switch, on the sliders, in the command row, and on
// the switch again after one slider was moved alone.
INSTANTIATE_TEST_SUITE_P(Groups, EscOnMouseSpeed,
                         testing::Values(std::vector<const char*>{"Space"}, std::vector<const char*>{"Tab", "Right", "Right"},
                                         std::vector<const char*>{"Tab", "Left", "Tab", "Right"},
                                         std::vector<const char*>{"Space", "Tab", "Down", "Left", "Shift-Tab"}));

}  // namespace
