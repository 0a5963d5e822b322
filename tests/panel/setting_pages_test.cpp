// The setting pages as a user drives them with keys from the main menu:
// which setting commands reach the driver, and what the menu shows after
// the page has closed. Nothing is sent while the user only moves among the
// choices; "Apply" and "OK" send the marked value, "Cancel" and Esc close.
// Keys without meaning on a page, and the slider limits, make no sound.
#include <gmock/gmock.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "host/pc/machine/speaker.h"
#include "tests/device/screen_steps.h"
#include "tests/panel/panel_fixture.h"

namespace {

using core_test::key;
using core_test::Step;
using core_test::when_shown;

constexpr size_t kVirtualButton = 2, kFeedback = 3, kCursor = 5, kAcceleration = 6, kHorizontal = 7, kVertical = 8;

struct Command {
  uint16_t code;
  uint16_t value;
  friend bool operator==(const Command&, const Command&) = default;
};
void PrintTo(const Command& c, std::ostream* out) { *out << "{" << c.code << ", " << c.value << "}"; }

struct PageCase {
  const char* name;
  std::vector<std::pair<size_t, uint8_t>> start;  // setting bytes of the driver's block
  std::vector<const char*> keys;                   // from the first screen, on "Save & Exit"
  std::vector<Command> sent;                       // setting commands, in order
  int menu_row;                                    // the entry's row on the main screen
  std::string shown;                               // its value text afterwards
};
void PrintTo(const PageCase& c, std::ostream* out) { *out << c.name; }

const PageCase kCases[] = {
    // Down wraps from "Save & Exit" past the disabled "Serial Port".
    {"moving_and_cancel_send_nothing", {{kVirtualButton, 1}}, {"Down", "Enter", "Down", "Tab", "Enter"}, {}, 7,
     "Stream mode"},
    // "Apply" keeps the page open; Tab from "Apply" goes round to the options.
    {"cancel_after_apply_keeps_what_was_applied",
     {{kVirtualButton, 1}},
     {"Down", "Enter", "Down", "Tab", "Right", "Right", "Enter", "Tab", "Down", "Down", "Tab", "Enter"},
     {{1, 2}},
     7,
     "Lift off mode"},
    {"keys_without_meaning_are_ignored",
     {{kFeedback, 4}},
     {"Down", "Down", "Enter", "a", "Left", "Right", "Space", "F1", "Tab", "Up", "Down", "Space", "Shift-Tab", "Enter",
      "Esc"},
     {},
     9,
     "Both touch on & lift off"},
    {"esc_among_the_options_closes", {{kFeedback, 4}}, {"Down", "Down", "Enter", "Up", "Esc"}, {}, 9,
     "Both touch on & lift off"},
    // The focus starts on the driver's value and wraps at the last option.
    {"ok_sends_the_chosen_position",
     {{kFeedback, 4}},
     {"Down", "Down", "Enter", "Down", "Down", "Tab", "Right", "Enter"},
     {{2, 2}},
     9,
     "Touch on only"},
    {"cursor_support_wraps_upwards",
     {{kCursor, 1}},
     {"Down", "Down", "Down", "Enter", "Up", "Tab", "Right", "Enter"},
     {{4, 3}},
     11,
     "Undisplay mode"},
    // Shift-Tab from the options wraps to the command row, on "Cancel".
    {"acceleration_by_shift_tab",
     {{kAcceleration, 3}},
     {"Up", "Up", "Enter", "Down", "Shift-Tab", "Right", "Enter"},
     {{6, 4}},
     15,
     "Profile #4 ( Disable )"},
    // The switch is on: a step of one slider sets the other to the same.
    {"linked_step_on_the_vertical_speed",
     {{kHorizontal, 10}, {kVertical, 10}},
     {"Down", "Down", "Down", "Down", "Enter", "Tab", "Down", "Right", "Tab", "Right", "Enter"},
     {{5, 11 * 256 + 11}},
     13,
     "Horizontal 55%, Vertical 55%"},
    // Space turns the switch off; the limits 1 and 20 stop the steps.
    {"separate_speeds_stop_at_their_limits",
     {{kHorizontal, 19}, {kVertical, 2}},
     {"Down", "Down", "Down", "Down", "Enter", "Space", "Tab", "Right", "Right", "Down", "Left", "Left", "Tab",
      "Right", "Enter"},
     {{5, 20 * 256 + 1}},
     13,
     "Horizontal 100%, Vertical 5%"},
    {"slider_steps_then_cancel_send_nothing",
     {{kHorizontal, 10}, {kVertical, 10}},
     {"Down", "Down", "Down", "Down", "Enter", "Tab", "Right", "Tab", "Enter"},
     {},
     13,
     "Horizontal 50%, Vertical 50%"},
};

class SettingPages : public core_test::ScriptedDriverTest, public ::testing::WithParamInterface<PageCase> {};

TEST_P(SettingPages, SendWhatWasChosenAndTheMenuShowsIt) {
  const PageCase& c = GetParam();
  std::vector<uint8_t> block = panel_test::sample_block();
  for (const auto& [offset, value] : c.start) block[offset] = value;
  poke_bytes(core_test::ScriptedDriver::kBlockAt, block);

  std::vector<Step> steps{when_shown("Save & Exit")};
  for (const char* k : c.keys) steps.push_back(key(k));
  std::string shown_then;
  steps.push_back(Step{{}, [](const host::TextScreen&) { return true; },
                       [&](const host::TextScreen& s) { shown_then = s.row_text(c.menu_row).substr(30, 40); }, "menu"});
  steps.push_back(key("Esc"));
  EXPECT_EQ(run_padconf(steps), 0);

  std::vector<Command> sent;
  for (const pc::Regs& r : driver.calls_of(0x8005)) sent.push_back({r.bx, r.dx});
  EXPECT_EQ(sent, c.sent);
  EXPECT_TRUE(pc.speaker().events().empty()) << pc.speaker().events().size() << " tones";
  // The value text centred in its 40 columns right of the entry.
  const size_t pad = (40 - c.shown.size()) / 2;
  EXPECT_EQ(shown_then, std::string(pad, ' ') + c.shown + std::string(40 - pad - c.shown.size(), ' '));
}

INSTANTIATE_TEST_SUITE_P(Keys, SettingPages, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<PageCase>& case_info) {
                           return std::string(case_info.param.name);
                         });

}  // namespace

namespace {

class PageWindow : public core_test::ScriptedDriverTest {
 protected:
  PageWindow() { poke_bytes(core_test::ScriptedDriver::kBlockAt, panel_test::sample_block()); }
};

// Each page's window, shadow and all, leaves the main screen as it found
// it when it closes.
TEST_F(PageWindow, ClosingRestoresTheScreenUnderIt) {
  struct Page {
    const char* title;
    int downs;  // from "Save & Exit"
  };
  const Page pages[] = {
      {"Virtual Button", 1}, {"Feedback Sound", 2}, {"Cursor Support", 3}, {"Mouse Speed", 4}, {"Acceleration", 5}};
  for (const Page& page : pages) {
    SCOPED_TRACE(page.title);
    host::TextScreen before, open, after;
    const auto keep = [](host::TextScreen& into) {
      return Step{{}, [](const host::TextScreen&) { return true; }, [&into](const host::TextScreen& s) { into = s; },
                  "look"};
    };
    std::vector<Step> steps{when_shown("Save & Exit")};
    for (int i = 0; i < page.downs; ++i) steps.push_back(key("Down"));
    steps.push_back(keep(before));
    steps.push_back(key("Enter"));
    steps.push_back(when_shown("Apply", [&](const host::TextScreen& s) { open = s; }));
    steps.push_back(key("Esc"));
    steps.push_back(keep(after));
    steps.push_back(key("Esc"));
    EXPECT_EQ(run_padconf(steps), 0);
    ASSERT_FALSE(open.cells.empty());
    EXPECT_THAT(open.row_text(3), testing::HasSubstr(page.title));  // the window's title row
    EXPECT_NE(open.cells, before.cells);
    EXPECT_TRUE(after.cells == before.cells) << "before:\n" << before.text() << "after:\n" << after.text();
  }
}

}  // namespace
