// The main menu under keys and pointer presses: which entry is current
// (highlighted), what only beeps, what the button lamps show.
#include <gmock/gmock.h>

#include <cstdint>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "host/pc/machine/speaker.h"
#include "tests/device/screen_steps.h"
#include "tests/panel/panel_fixture.h"

namespace {

using core_test::act;
using core_test::key;
using core_test::Step;
using core_test::when_shown;

// One beep leaves seven events in the speaker's list, so two keys without meaning must leave 14.
constexpr size_t kKeyBeepTones = 7;
// The high nibble is the background and the low one the text colour: 0x4E is 4 * 16 + 14.
constexpr uint8_t kHighlighted = 0x4E, kPlain = 0x69;  // 14/4 and 9/6
constexpr uint8_t kLampOn = 0x5D, kLampOff = 0x52;      // 13/5 and 2/5

// Text cell of the label's left edge, counted from 0 at the top left of the screen.
struct Entry {
  int row, column;
};
// The selectable entries: Virtual Button to Acceleration, Calibration, "Save & Exit".
constexpr Entry kSelectable[] = {{7, 10}, {9, 10}, {11, 10}, {13, 10}, {15, 10}, {19, 10}, {19, 50}};

struct MenuCase {
  const char* name;
  // "key NAME"; "press ROW COL" (left button), "press-both ROW COL" (left
  // and right), "move ROW COL" (held), "release"; "look" is where the
  // screen is checked (after the last input when not given).
  std::vector<std::string> input;
  // The entry that must be highlighted at the look; the other selectable ones must be plain.
  Entry current;
  // Speaker events over the whole run, so a beep after the look counts too.
  size_t tones;
  // Left null, the lamps are not checked.
  const char* lamps = nullptr;  // "101": lamps 1 and 3 lit at the look
};
void PrintTo(const MenuCase& c, std::ostream* out) { *out << c.name; }

// A run starts on "Save & Exit" at 19,50, and the expected entries follow from there. Right wraps
// to 7,10, one Left goes back to 19,50 and a second Left skips the blank entry to 19,10.
const MenuCase kCases[] = {
    {"first_screen_on_save_and_exit", {}, {19, 50}, 0, "000"},
    {"down_wraps_past_the_serial_port", {"key Down"}, {7, 10}, 0},
    {"up_from_virtual_button_wraps_to_save_and_exit", {"key Down", "key Up"}, {19, 50}, 0},
    {"up_from_save_and_exit_skips_the_blank_entry", {"key Up"}, {19, 10}, 0},
    {"tab_and_shift_tab", {"key Tab", "key Tab", "key Shift-Tab"}, {7, 10}, 0},
    {"right_and_left", {"key Right", "key Left", "key Left"}, {19, 10}, 0},
    {"a_key_without_meaning_beeps", {"key a", "key F1"}, {19, 50}, 2 * kKeyBeepTones},
    {"serial_port_touched_beeps", {"press 5 15", "release"}, {19, 50}, kKeyBeepTones},
    {"blank_entry_touched_beeps", {"press 19 35", "release"}, {19, 50}, kKeyBeepTones},
    {"touch_outside_every_entry_is_ignored", {"press 2 2", "release"}, {19, 50}, 0},
    {"slid_off_selects_without_opening", {"press 15 15", "move 3 40", "release"}, {15, 10}, 0},
    {"both_buttons_select_nothing", {"press-both 15 15", "look", "release"}, {19, 50}, 0, "101"},
};

class MainMenu : public core_test::ScriptedDriverTest, public ::testing::WithParamInterface<MenuCase> {
 protected:
  // The settings block has to be in memory before run_padconf starts the program.
  MainMenu() { poke_bytes(core_test::ScriptedDriver::kBlockAt, panel_test::sample_block()); }

  // The pointer on the middle of a text cell (8 x 8 virtual pixels), with
  // `buttons` down (-1: those down before).
  Step pointer(const std::string& what, int row, int column, int buttons) {
    // The values are captured by copy because the step runs long after this method has returned.
    // Row 15, column 15 gives y = x = 15 * 8 + 4 = 124.
    return act(what, [this, row, column, buttons] {
      driver.y = static_cast<uint16_t>(row * 8 + 4);
      driver.x = static_cast<uint16_t>(column * 8 + 4);
      if (buttons >= 0) driver.buttons = static_cast<uint16_t>(buttons);
    });
  }

  // Turns one line of a case into a step: the first word picks the action, the rest is a key name
  // or a row and column.
  Step step_for(const std::string& input) {
    std::istringstream words(input);
    std::string verb;
    int row = 0, column = 0;
    words >> verb;
    if (verb == "key") {
      std::string name;
      words >> name;
      return key(name);
    }
    // The pointer stays where it was, so after "move 3 40" the release happens at 3,40 and not on
    // the entry pressed first.
    if (verb == "release") return act(input, [this] { driver.buttons = 0; });
    words >> row >> column;
    if (verb == "press") return pointer(input, row, column, 1);
    if (verb == "press-both") return pointer(input, row, column, 3);
    if (verb == "move") return pointer(input, row, column, -1);
    // The failure does not stop the test, and a step must still be returned; Esc leaves the main
    // menu.
    ADD_FAILURE() << "no input " << input;
    return key("Esc");
  }
};

TEST_P(MainMenu, CurrentEntryTonesAndLamps) {
  const MenuCase& c = GetParam();
  host::TextScreen seen;
  // The condition holds at once, so the step copies whatever is on the screen at that moment. It
  // writes to `seen` by reference, which must therefore outlive the run.
  const Step look{{}, [](const host::TextScreen&) { return true; }, [&](const host::TextScreen& s) { seen = s; }, "look"};
  // Inputs wait for the menu because keys typed before it is up are dropped.
  std::vector<Step> steps{when_shown("Save & Exit")};
  bool looked = false;
  for (const std::string& input : c.input) {
    if (input == "look") {
      steps.push_back(look);
      looked = true;
    } else {
      steps.push_back(step_for(input));
    }
  }
  if (!looked) steps.push_back(look);
  // Lets go of a button that a case left down, so that Esc meets an idle menu; after "release" it
  // changes nothing.
  steps.push_back(act("release", [this] { driver.buttons = 0; }));
  steps.push_back(key("Esc"));
  EXPECT_EQ(run_padconf(steps), 0);

  // Stops here if no look was taken, before any cell is read.
  ASSERT_FALSE(seen.cells.empty());
  for (const Entry& e : kSelectable) {
    SCOPED_TRACE("entry at row " + std::to_string(e.row) + ", column " + std::to_string(e.column));
    const bool current = e.row == c.current.row && e.column == c.current.column;
    // One column in from the edge, a cell the label covers even while its button is pushed one
    // column right.
    EXPECT_EQ(seen.at(e.row, e.column + 1).attr, current ? kHighlighted : kPlain);
  }
  // The pages have a "Cancel" button and the main screen has none.
  EXPECT_THAT(seen.text(), testing::Not(testing::HasSubstr("Cancel"))) << "no page opened";
  EXPECT_EQ(pc.speaker().events().size(), c.tones);
  if (c.lamps) {
    for (int lamp = 0; lamp < 3; ++lamp) {
      SCOPED_TRACE("lamp " + std::to_string(lamp + 1));
      const uint8_t attr = c.lamps[lamp] == '1' ? kLampOn : kLampOff;
      // A lamp is two cells wide: lamp 1 at columns 73 and 74, lamp 2 at 75 and 76, lamp 3 at 77
      // and 78.
      EXPECT_EQ(seen.at(24, 73 + 2 * lamp).attr, attr);
      EXPECT_EQ(seen.at(24, 74 + 2 * lamp).attr, attr);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Inputs, MainMenu, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<MenuCase>& case_info) {
                           return std::string(case_info.param.name);
                         });

}  // namespace
