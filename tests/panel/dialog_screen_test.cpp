// The setting pages' windows as drawn into video memory, and the commands
// the pages send to the driver.
#include <gmock/gmock.h>

#include "tests/panel/scripted_panel_fixture.h"

namespace {

using namespace panel_test;
using testing::ElementsAre;
using testing::IsEmpty;

class DialogScreenTest : public ScriptedPanelTest {
 protected:
  // The screen at the moment `ready` first holds.
  SessionStep keep(host::TextScreen& into, int row, int column, std::string text) {
    // The step holds a reference to the caller's screen, so that screen must live until run has
    // returned.
    return when_at(row, column, std::move(text), [&into](const host::TextScreen& s) { into = s; });
  }
};

constexpr int kBg = 1;  // every page's window background

// No key is pressed on the page before the copy is taken, so this is its opening state: the option
// group has the focus and the option from the block is both marked and highlighted. The first Esc
// closes the page and the second leaves the menu.
TEST_F(DialogScreenTest, AnOptionPageStandsWhereAndInTheColoursItShould) {
  std::vector<uint8_t> block = default_block();
  block[2] = 2;  // "Lift off mode" chosen
  start(block);
  host::TextScreen s;
  EXPECT_EQ(run({main_menu(), key("Down"), menu_on(7, 10), key("Enter"), keep(s, 6, 27, " Options "), key("Esc"),
                 menu_on(7, 10), key("Esc")}),
            0);
  // The row of the chosen option is missing here because a mark stands between its parentheses;
  // its cells are checked one by one below. Each command text fills 8 columns, for instance 26 to
  // 33 for "Cancel".
  expect_texts(s, {{3, 23, "           Virtual Button            "},
                   {8, 28, "( ) Stream mode "},
                   {12, 28, "( ) Touch down mode "},
                   {14, 28, "( ) Drag drop mode "},
                   {18, 26, " Cancel "},
                   {18, 37, "   OK   "},
                   {18, 48, " Apply  "}});
  // The positions follow from a few starts. The title fills columns 23-59, between the sides at 22
  // and 60. An option at column 28 has its mark at 29 and its label from 31, so the 15 characters
  // of " Lift off mode " end at 45. A command's shadow is shifted by one: "Cancel" covers 26-33,
  // so its shadow is at 34 beside it and at 27-34 below.
  expect_cells(s, {
                      // Window 3-21, 22-60: frame 7/bg, title 0/7, shadow 0/0.
                      {"left side", 10, 22, 219, attr(7, kBg)},
                      {"right side", 10, 60, 219, attr(7, kBg)},
                      {"top left corner", 3, 22, 219, attr(7, kBg)},
                      {"bottom edge", 21, 23, 220, attr(7, kBg)},
                      {"bottom right corner", 21, 60, 219, attr(7, kBg)},
                      {"title", 3, 23, ' ', attr(0, 7)},
                      {"title", 3, 59, ' ', attr(0, 7)},
                      {"interior", 4, 23, ' ', attr(7, kBg)},
                      {"right shadow", 4, 61, -1, attr(0, 0)},
                      {"right shadow", 22, 62, -1, attr(0, 0)},
                      {"lower shadow", 22, 24, -1, attr(0, 0)},
                      {"no shadow beside the title row", 3, 61, 196, attr(0, 3)},
                      // The focused option group: double frame 0/bg, title 11/bg.
                      {"group corner", 6, 25, 201, attr(0, kBg)},
                      {"group corner", 16, 57, 188, attr(0, kBg)},
                      {"group title", 6, 27, ' ', attr(11, kBg)},
                      {"group title", 6, 28, 'O', attr(11, kBg)},
                      // Options: "( )" 0/bg, the mark 14/bg, labels 7/bg, the focused one 14/4.
                      {"parenthesis", 8, 28, '(', attr(0, kBg)},
                      {"parenthesis", 8, 30, ')', attr(0, kBg)},
                      {"no mark", 8, 29, ' ', attr(14, kBg)},
                      {"label", 8, 31, ' ', attr(7, kBg)},
                      {"label", 8, 32, 'S', attr(7, kBg)},
                      {"the mark on the chosen option", 10, 29, 4, attr(14, kBg)},
                      {"chosen and focused", 10, 31, ' ', attr(14, 4)},
                      {"chosen and focused", 10, 45, ' ', attr(14, 4)},
                      {"no mark", 12, 29, ' ', attr(14, kBg)},
                      // Commands unfocused: 9/6 with their shadows in 0/bg.
                      {"Cancel", 18, 26, ' ', attr(9, 6)},
                      {"Cancel", 18, 33, ' ', attr(9, 6)},
                      {"right shadow", 18, 34, 220, attr(0, kBg)},
                      {"lower shadow", 19, 27, 223, attr(0, kBg)},
                      {"lower shadow", 19, 34, 223, attr(0, kBg)},
                      {"OK", 18, 37, ' ', attr(9, 6)},
                      {"Apply", 18, 55, ' ', attr(9, 6)},
                      // The main screen around the window is untouched.
                      {"title row", 0, 40, -1, attr(15, 5)},
                      {"face", 2, 22, ' ', attr(5, 3)},
                  });
}

// Two things change when the focus leaves the options: the group's double frame becomes single,
// and the chosen option loses its highlight but keeps its mark. Waiting for the colour of the
// first cell of "OK" makes sure the copy is taken after both Tab and Right have been drawn.
TEST_F(DialogScreenTest, CommandsAndTheGroupFrameFollowTheFocus) {
  start(default_block());
  host::TextScreen s;
  // Tab to the command row (Cancel), Right to OK.
  EXPECT_EQ(run({main_menu(), key("Down"), menu_on(7, 10), key("Enter"), when_at(6, 27, " Options "), key("Tab"),
                 key("Right"),
                 when("OK focused", [](const host::TextScreen& x) { return x.at(18, 37).attr == attr(14, 4); },
                      [&s](const host::TextScreen& x) { s = x; }),
                 key("Esc"), menu_on(7, 10), key("Esc")}),
            0);
  // Corners 218 and 217 are the single-line forms of the 201 and 188 that the group has while
  // focused.
  expect_cells(s, {{"unfocused group: single frame", 6, 25, 218, attr(0, kBg)},
                   {"unfocused group: single frame", 16, 57, 217, attr(0, kBg)},
                   {"group title", 6, 28, 'O', attr(11, kBg)},
                   {"the chosen option, not focused", 8, 31, ' ', attr(7, kBg)},
                   {"its mark stays", 8, 29, 4, attr(14, kBg)},
                   {"OK focused", 18, 44, ' ', attr(14, 4)},
                   {"Cancel plain again", 18, 26, ' ', attr(9, 6)}});
}

TEST_F(DialogScreenTest, TheMouseSpeedPageDrawsItsSwitchSlidersAndValueTexts) {
  std::vector<uint8_t> block = default_block();
  // The two ends of the range, 1 and 20, put one thumb on the first cell of its track and the
  // other on the last.
  block[7] = 1;
  block[8] = 20;
  start(block);
  host::TextScreen s;
  EXPECT_EQ(run({main_menu(), key("Up"), key("Up"), key("Up"), menu_on(13, 10), key("Enter"),
                 keep(s, 8, 19, " Adjustment "), key("Esc"), menu_on(13, 10), key("Esc")}),
            0);
  // A speed is shown as five percent per step, so 1 reads 5% and 20 reads 100%. The text's columns
  // 43-46 are the middle four of the 20-column track at 35-54. Commands are 10 columns wide on
  // this page, not 8.
  expect_texts(s, {{6, 20, "[Y] Adjust Both Horizontal & Vertical "},
                   {5, 19, " Switchs "},
                   {11, 19, " Horizontal "},
                   {15, 19, " Vertical   "},
                   // Value texts centred in four columns, row two above each slider.
                   {9, 43, " 5% "},
                   {13, 43, "100%"},
                   {9, 33, "Slow"},
                   {9, 53, "Fast"},
                   {19, 19, "  Cancel  "},
                   {19, 34, "    OK    "},
                   {19, 49, "  Apply   "}});
  // From the outside in, a slider has its outer frame at columns 32 and 57, the arrows at 33 and
  // 56, the inner frame at 34 and 55, and the track between. With step 1 the thumb stands at
  // column 34 plus the value: 35 for 1 and 54 for 20.
  expect_cells(s, {
                      // The switch group has the focus first.
                      {"switch group frame", 5, 17, 201, attr(0, kBg)},
                      {"bracket", 6, 20, '[', attr(0, kBg)},
                      {"switch on", 6, 21, 'Y', attr(14, kBg)},
                      {"focused switch", 6, 23, ' ', attr(14, 4)},
                      {"slider group frame", 8, 17, 218, attr(0, kBg)},
                      {"slider label", 11, 19, ' ', attr(7, kBg)},
                      // Unfocused slider: frames single-line 0/bg from column 32 to 57.
                      {"outer frame", 10, 32, 218, attr(0, kBg)},
                      {"outer frame", 12, 57, 217, attr(0, kBg)},
                      {"inner frame", 10, 34, 194, attr(0, kBg)},
                      {"inner frame", 11, 34, 179, attr(0, kBg)},
                      {"inner frame", 12, 55, 193, attr(0, kBg)},
                      {"left arrow", 11, 33, 17, attr(6, kBg)},
                      {"right arrow", 11, 56, 16, attr(6, kBg)},
                      // Value 1: the thumb on the first cell; value 20 on the last.
                      {"thumb", 11, 35, 219, attr(14, kBg)},
                      {"track", 11, 36, 177, attr(0, kBg)},
                      {"track", 11, 54, 177, attr(0, kBg)},
                      {"track", 15, 35, 177, attr(0, kBg)},
                      {"thumb", 15, 54, 219, attr(14, kBg)},
                      {"value text", 9, 44, '5', attr(15, kBg)},
                      {"value text", 13, 43, '1', attr(15, kBg)},
                      {"caption", 9, 33, 'S', attr(10, kBg)},
                      {"caption", 13, 56, 't', attr(10, kBg)},
                  });
}

TEST_F(DialogScreenTest, AFocusedSliderHasDoubleFramesAndBrightArrows) {
  start(default_block());
  host::TextScreen s;
  // The page opens with the focus on the switch group, so one Tab reaches the sliders. The label's
  // highlight in 14/4 tells that the first slider has been redrawn with the focus.
  EXPECT_EQ(run(mouse_speed_page() +
                Steps{key("Tab"),
                      when("slider 1 focused", [](const host::TextScreen& x) { return x.at(11, 19).attr == attr(14, 4); },
                           [&s](const host::TextScreen& x) { s = x; }),
                      key("Esc"), menu_on(13, 10), key("Esc")}),
            0);
  // The focus shows at two levels: the slider group gets a double frame in its usual colour, while
  // the current slider's own two frames become double and change from 0 to 9. The default
  // horizontal speed of 10 puts the thumb at 34 + 10 = 44.
  expect_cells(s, {{"outer frame", 10, 32, 201, attr(9, kBg)},
                   {"outer frame", 12, 57, 188, attr(9, kBg)},
                   {"inner frame", 10, 34, 203, attr(9, kBg)},
                   {"inner frame", 11, 34, 186, attr(9, kBg)},
                   {"inner frame", 12, 34, 202, attr(9, kBg)},
                   {"left arrow", 11, 33, 17, attr(7, kBg)},
                   {"right arrow", 11, 56, 16, attr(7, kBg)},
                   {"thumb at 10", 11, 44, 219, attr(14, kBg)},
                   {"the other slider stays single", 14, 32, 218, attr(0, kBg)},
                   {"slider group focused", 8, 17, 201, attr(0, kBg)},
                   {"switch group unfocused", 5, 17, 218, attr(0, kBg)}});
}

// Each option page by keys: Down to the option, Tab to "Cancel", Right to
// "OK", Enter. The command carries the option's position.
struct OptionPath {
  const char* page;
  // Screen row of the page's entry in the main menu, awaited before Enter and again after the page
  // closes.
  int entry_row;
  std::vector<const char*> to_entry;
  // Index of the setting in the block. It is numbered apart from the command code: byte 2 goes
  // with code 1, byte 5 with code 4, but byte 6 with code 6.
  size_t byte;
  uint16_t code;
  std::string title_cell;  // a label that only the page shows
  int title_row, title_column;
};
void PrintTo(const OptionPath& c, std::ostream* os) { *os << c.page; }

class OptionPageByKeys : public DialogScreenTest, public testing::WithParamInterface<OptionPath> {};

TEST_P(OptionPageByKeys, SendsTheMarkedOptionOnceAndShowsItsName) {
  const OptionPath& p = GetParam();
  std::vector<uint8_t> block = default_block();
  // Every page starts from option 1 whatever the defaults are, so the same keys end on the same
  // option everywhere.
  block[2] = block[3] = block[5] = block[6] = 1;
  start(block);
  Steps steps{main_menu()};
  for (const char* k : p.to_entry) steps.push_back(key(k));
  // From option 1 the keys lead through 2, 3 and 2 to 3. Tab, Right and Enter then press "OK", so
  // the options passed on the way must leave no command behind.
  steps = steps + Steps{menu_on(p.entry_row, 10), key("Enter"), when_at(p.title_row, p.title_column, p.title_cell)} +
          keys({"Down", "Down", "Up", "Down", "Tab", "Right", "Enter"}) +
          Steps{menu_on(p.entry_row, 10), key("Esc")};
  EXPECT_EQ(run(steps), 0);
  // ElementsAre demands exactly one command; a second one, or one sent while moving, fails the
  // test.
  EXPECT_THAT(setting_commands(), ElementsAre(SettingCommand{p.code, 3}));
  std::vector<uint8_t> want = first_bytes(block);
  // The expected file starts as a copy of the block, so a change to any byte but this one is
  // caught too.
  want[p.byte] = 3;
  EXPECT_EQ(settings_file(), want);
}

INSTANTIATE_TEST_SUITE_P(
    Pages, OptionPageByKeys,
    testing::Values(OptionPath{"VirtualButton", 7, {"Down"}, 2, 1, " Stream mode ", 8, 31},
                    OptionPath{"FeedbackSound", 9, {"Down", "Down"}, 3, 2, " Silence ", 8, 27},
                    OptionPath{"CursorSupport", 11, {"Down", "Down", "Down"}, 5, 4, " Enhance mode ", 7, 29},
                    OptionPath{"Acceleration", 15, {"Up", "Up"}, 6, 6, " Profile #1 ( Slow ) ", 8, 31}),
    [](const auto& case_info) { return std::string(case_info.param.page); });

// "Apply" sends option 2 and leaves the page open with the focus on "Apply". Three Shift-Tabs go
// back over "OK" and "Cancel" to the options, where two Downs move to option 4. "Cancel" then
// drops that choice, while the value already applied stays in the menu, the driver and the file.
TEST_F(DialogScreenTest, CancelAfterApplyKeepsTheAppliedValue) {
  start(default_block());
  EXPECT_EQ(run(virtual_button_page() +
                Steps{// Lift off mode, Apply: sent, the page stays.
                      key("Down"), key("Tab"), key("Right"), key("Right"), key("Enter"),
                      when("Apply focused again",
                           [](const host::TextScreen& s) { return s.at(18, 48).attr == attr(14, 4); }),
                      // Back to the options (Shift-Tab from Cancel leaves the row), Drag drop mode, Cancel.
                      key("Shift-Tab"), key("Shift-Tab"), key("Shift-Tab"), key("Down"), key("Down"), key("Tab"),
                      key("Enter"),
                      menu_on(7, 10,
                              [](const host::TextScreen& s) {
                                // The name is centred in the 40 columns from 30: 13 letters leave
                                // 27 blanks, 13 before and 14 after. Comparing the full width also
                                // catches remains of a longer or shorter name.
                                EXPECT_TRUE(shows_at(s, 7, 30, "             Lift off mode              "))
                                    << s.row_text(7);
                              }),
                      key("Esc")}),
            0);
  EXPECT_THAT(setting_commands(), ElementsAre(SettingCommand{1, 2}));
  // Byte 2 holds the applied option 2, not the abandoned 4.
  EXPECT_EQ(settings_file()[2], 2);
}

// Tries both ways out in one run: first "Cancel" after moving to another option, then Esc after
// the same move on the reopened page. The menu must still name the first option, which shows that
// neither visit changed the value.
TEST_F(DialogScreenTest, CancelAndEscSendNothing) {
  start(default_block());
  EXPECT_EQ(run(virtual_button_page() +
                Steps{key("Down"), key("Tab"), key("Enter"), menu_on(7, 10), key("Enter"),
                      when_at(8, 31, " Stream mode "), key("Down"), key("Esc"),
                      menu_on(7, 10,
                              [](const host::TextScreen& s) {
                                EXPECT_TRUE(shows_at(s, 7, 30, "              Stream mode               "))
                                    << s.row_text(7);
                              }),
                      key("Esc")}),
            0);
  EXPECT_THAT(setting_commands(), IsEmpty());
  EXPECT_EQ(settings_file(), first_bytes(default_block()));
}

struct SpeedPath {
  const char* name;
  std::vector<const char*> keys;  // on the page, from the switch group
  // Horizontal times 256 plus vertical: 11 and 11 give 2827, 20 and 1 give 5121.
  uint16_t sent;
  uint8_t horizontal, vertical;
  // Searched for anywhere in the menu row, so the padding around it does not matter.
  const char* menu_value;
};
void PrintTo(const SpeedPath& c, std::ostream* os) { *os << c.name; }

class MouseSpeedPage : public DialogScreenTest, public testing::WithParamInterface<SpeedPath> {};

TEST_P(MouseSpeedPage, SendsBothSpeedsInOneCommand) {
  const SpeedPath& p = GetParam();
  start(default_block());
  Steps steps = mouse_speed_page();
  for (const char* k : p.keys) steps.push_back(key(k));
  steps = steps + Steps{menu_on(13, 10,
                                [&p](const host::TextScreen& s) {
                                  EXPECT_NE(s.row_text(13).find(p.menu_value), std::string::npos) << s.row_text(13);
                                }),
                        key("Esc")};
  EXPECT_EQ(run(steps), 0);
  // One command carries both speeds, even when several arrow keys moved both sliders; nothing may
  // be sent before "OK".
  EXPECT_THAT(setting_commands(), ElementsAre(SettingCommand{5, p.sent}));
  const auto file = settings_file();
  // The size is asserted first, since a short file would make the two index accesses below read
  // past its end.
  ASSERT_EQ(file.size(), kFileBytes);
  EXPECT_EQ(file[7], p.horizontal);
  EXPECT_EQ(file[8], p.vertical);
}

// Both paths start from the default speeds of 10. In the first, Tab and Down reach the vertical
// slider, and its one step moves the horizontal speed along. In the second, Space unlinks the
// sliders; ten of the eleven Rights go from 10 to 20 and nine of the ten Lefts from 10 to 1, so
// the extra key in each row shows that a slider stops at its end.
INSTANTIATE_TEST_SUITE_P(
    Paths, MouseSpeedPage,
    testing::Values(
        // Linked: one step Right on the vertical slider sets both to 11.
        SpeedPath{"LinkedStep", {"Tab", "Down", "Right", "Tab", "Right", "Enter"}, 2827, 11, 11,
                  "Horizontal 55%, Vertical 55%"},
        // Unlinked: horizontal to 20 (one Right too many), vertical to 1 (one Left too many).
        SpeedPath{"Unlinked",
                  {"Space", "Tab", "Right", "Right", "Right", "Right", "Right", "Right", "Right", "Right", "Right",
                   "Right", "Right", "Down", "Left", "Left", "Left", "Left", "Left", "Left", "Left", "Left", "Left",
                   "Left", "Tab", "Right", "Enter"},
                  5121, 20, 1, "Horizontal 100%, Vertical 5%"}),
    [](const auto& case_info) { return std::string(case_info.param.name); });

// "OK" sends the speeds even when they have not changed, so the first visit gives 10 * 256 + 10 =
// 2570. On the second visit one step on the horizontal slider gives 11 * 256 + 10 = 2826. Had the
// link come back on, the vertical speed would have followed and the command would carry 2827.
TEST_F(DialogScreenTest, TheLinkSwitchStaysAsAppliedForTheRun) {
  start(default_block());
  // Switch off and OK; on the next visit it starts off, so a step moves one slider.
  EXPECT_EQ(run({main_menu(), key("Up"), key("Up"), key("Up"), menu_on(13, 10), key("Enter"),
                 when_at(6, 20, "[Y]"), key("Space"), when_at(6, 20, "[ ]"), key("Tab"), key("Tab"), key("Right"),
                 key("Enter"), menu_on(13, 10), key("Enter"), when_at(6, 20, "[ ]"), key("Tab"), key("Right"),
                 when("55%", [](const host::TextScreen& x) { return x.row_text(9).find("55%") != std::string::npos; }), key("Tab"), key("Right"), key("Enter"), menu_on(13, 10), key("Esc")}),
            0);
  EXPECT_THAT(setting_commands(), ElementsAre(SettingCommand{5, 10 * 256 + 10}, SettingCommand{5, 11 * 256 + 10}));
}

}  // namespace
