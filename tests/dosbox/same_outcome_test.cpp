// The DOS executables under DOSBox against the host build on the same
// session: the same console output, exit status and files, byte for byte
// (both_sides.h), for sessions by keys and by touch.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/dosbox/both_sides.h"
#include "tests/support/default_settings.h"

namespace dosbox_test {

namespace {

// A settings file as an earlier save leaves it: every byte in range, but
// none of them the driver's default, and calibration values below zero.
Bytes custom_settings() {
  Bytes b(528, 0);
  const unsigned char settings[12] = {2, 5, 3, 4, 90, 2, 1, 7, 13, 5, 3, 1};
  for (int i = 0; i < 12; ++i) b[i] = settings[i];
  for (size_t i = 12; i < b.size(); ++i) b[i] = static_cast<unsigned char>(i * 7);
  b[12] = 0xFE;  // -2
  b[13] = 0xFF;
  return b;
}

// Shorter than the layout, with a feedback byte no driver accepts.
Bytes short_settings() {
  Bytes b = custom_settings();
  b.resize(100);
  b[3] = 9;
  return b;
}

Bytes long_settings() {
  Bytes b = custom_settings();
  b.resize(600, 0xAA);
  return b;
}

// Four ports, with bytes 4-7 that the program recomputes from the IRQ.
Bytes port_file() {
  return {0xF8, 0x03, '1', 0x04, 0, 0, 0, 0,          0xF8, 0x02, '2', 0x03, 1, 2, 3, 4,
          0xE8, 0x03, '3', 0x0A, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0xF0, '4', 0x03, 0, 0, 0, 0};
}

Bytes text_bytes(const std::string& s) { return Bytes(s.begin(), s.end()); }

// Both programs throw away the type-ahead while they draw their main
// screen: the first key comes once it stands. PADCONF starts on "Save &
// Exit": Enter there or Esc leave it.
constexpr const char* kLeavePortconf = "expect \"SELECT FUNCTION\"\nkey Enter\n";
constexpr const char* kMainScreen = "expect \"Save & Exit\"\n";
const std::string kLeaveWithEsc = std::string(kMainScreen) + "key Esc\n";
const std::string kLeaveWithSaveAndExit = std::string(kMainScreen) + "key Enter\n";

// Settings bytes of custom_settings() that the pages change below.
constexpr size_t kVirtualButton = 2, kFeedback = 3, kAcceleration = 6, kHorizontal = 7, kVertical = 8;

// From "Save & Exit", Down wraps to "Virtual Button"; Down to "Feedback
// Sound". Its page starts on the driver's value, 4 "Both touch on & lift
// off": Down wraps to 1, Down to 2 "Touch on only". Tab goes to the command
// row, on "Cancel"; Right to "OK", Enter applies and closes.
const std::string kFeedbackTouchOnOnly =
    std::string(kMainScreen) + "key Down\nkey Down\nkey Enter\nkey Down\nkey Down\nkey Tab\nkey Right\nkey Enter\nkey Esc\n";
// Four Downs to "Mouse Speed" (7 and 13 to start). The switch to link both
// speeds is on: Tab to the sliders, Right steps the horizontal one to 8 and
// the vertical follows; "OK". The menu shows the new speeds before Esc.
const std::string kLinkedSpeeds = std::string(kMainScreen) +
                                  "key Down\nkey Down\nkey Down\nkey Down\nkey Enter\n"
                                  "key Tab\nkey Right\nkey Tab\nkey Right\nkey Enter\n"
                                  "expect \"Horizontal 40%, Vertical 40%\"\nkey Esc\n";
// The same page with the switch turned off (Space): two steps Right on the
// horizontal speed, Down to the vertical and one step Left; "Apply" (two
// Rights from "Cancel") keeps the page open, Esc closes it with the speeds
// applied; Enter on "Save & Exit" (Up from "Mouse Speed" four times).
const std::string kSeparateSpeedsApplied = std::string(kMainScreen) +
                                           "key Down\nkey Down\nkey Down\nkey Down\nkey Enter\n"
                                           "key Space\nkey Tab\nkey Right\nkey Right\nkey Down\nkey Left\n"
                                           "key Tab\nkey Right\nkey Right\nkey Enter\nkey Esc\n"
                                           "expect \"Horizontal 45%, Vertical 60%\"\n"
                                           "key Up\nkey Up\nkey Up\nkey Up\nkey Enter\n";
// "Virtual Button" (one Down): a Down among its options, then "Cancel"
// (Tab, Enter) sends nothing. Four Downs on to "Acceleration" (1): Up wraps
// to 4; "Apply" with the page left open, then Left twice to "Cancel".
const std::string kCancelThenApply = std::string(kMainScreen) +
                                     "key Down\nkey Enter\nkey Down\nkey Tab\nkey Enter\n"
                                     "key Down\nkey Down\nkey Down\nkey Down\nkey Enter\n"
                                     "key Up\nkey Tab\nkey Right\nkey Right\nkey Enter\nkey Left\nkey Left\nkey Enter\n"
                                     "key Esc\n";

// The driver's defaults as a first run saves them, whose calibration
// records map the touches onto the screen, with the feedback sound set to
// "Silence" (1).
Bytes touch_settings() { return test_support::default_settings({1, 3, 1, 1, 64, 1, 4, 10, 10, 4, 0, 0}); }

// By touch alone, in mode 03h: the "Feedback Sound" entry opens its page,
// "Touch on only" and "OK" apply it; the menu's frame title shows once the
// page is gone. Each touch is lifted at the next step.
const std::string kFeedbackByTouch = std::string(kMainScreen) +
                                     "touch-cell 9 15\nlift\nexpect \" Options \"\n"
                                     "touch-cell 10 30\nlift\n"
                                     "touch-cell 18 36\nlift\nexpect \"Various Functions\"\nkey Esc\n";
// "Mouse Speed" by touch: two presses on the horizontal slider's right
// arrow (row 11) step both linked speeds from 10 to 12, then "OK"; one
// held for a while, so that a touch that lasts many polls counts once.
const std::string kMouseSpeedByTouch = std::string(kMainScreen) +
                                       "touch-cell 13 15\nlift\nexpect \"Adjustment\"\n"
                                       "touch-cell 11 56\nwait 300\nlift\nexpect \"55%\"\n"
                                       "touch-cell 11 56\nlift\nexpect \"60%\"\n"
                                       "touch-cell 19 38\nlift\nexpect \"Horizontal 60%, Vertical 60%\"\nkey Esc\n";

// The same in the modes that make a tap one click, at the lift (2) or at
// the touch (3): one tap on "OK" while the options have the focus presses
// it. And in lift off mode "Apply", then "Cancel", one tap each: the page
// closes with the value applied.
Bytes one_click_settings(uint8_t mode) { return test_support::default_settings({1, 3, mode, 1, 64, 1, 4, 10, 10, 4, 0, 0}); }
const std::string kApplyThenCancelByTouch = std::string(kMainScreen) +
                                            "touch-cell 9 15\nlift\nexpect \" Options \"\n"
                                            "touch-cell 10 30\nlift\n"
                                            "touch-cell 18 48\nlift\ntouch-cell 18 26\nlift\nexpect \"Various Functions\"\nkey Esc\n";

const std::vector<Session>& sessions() {
  static const std::vector<Session> all{
      {"padconf_without_touch_driver", "PADCONF", false, {}, ""},
      {"padconf_first_start_saves_defaults", "PADCONF", true, {}, kLeaveWithEsc},
      {"padconf_carries_settings_through", "PADCONF", true, {{"QMPS2.INI", custom_settings()}}, kLeaveWithSaveAndExit},
      {"padconf_short_settings_file", "PADCONF", true, {{"QMPS2.INI", short_settings()}}, kLeaveWithEsc},
      {"padconf_long_settings_file", "PADCONF", true, {{"QMPS2.INI", long_settings()}}, kLeaveWithEsc},
      {"padconf_read_only_settings_file", "PADCONF", true, {{"QMPS2.INI", custom_settings(), true}}, kLeaveWithEsc},
      {"padconf_oem_name", "PADCONF", true, {{"QMDOSINF.OEM", text_bytes("ACME Pads\r\nsecond line\r\n")}},
       std::string(kMainScreen) + "expect \"ACME Pads - DOS Glidex Control Panel\"\nkey Esc\n"},
      {"padconf_key_ends_save_pause", "PADCONF", true, {}, kLeaveWithEsc + "key Space\n"},
      {"padconf_feedback_touch_on_only", "PADCONF", true, {{"QMPS2.INI", custom_settings()}}, kFeedbackTouchOnOnly,
       false, {{kFeedback, 2}}},
      {"padconf_mouse_speeds_linked", "PADCONF", true, {{"QMPS2.INI", custom_settings()}}, kLinkedSpeeds, false,
       {{kHorizontal, 8}, {kVertical, 8}}},
      {"padconf_mouse_speeds_apart_applied", "PADCONF", true, {{"QMPS2.INI", custom_settings()}},
       kSeparateSpeedsApplied, false, {{kHorizontal, 9}, {kVertical, 12}}},
      {"padconf_cancel_sends_nothing_apply_stays", "PADCONF", true, {{"QMPS2.INI", custom_settings()}},
       kCancelThenApply, false, {{kVirtualButton, 3}, {kAcceleration, 4}}},
      {"padconf_feedback_by_touch", "PADCONF", true, {{"QMPS2.INI", touch_settings()}}, kFeedbackByTouch, false,
       {{kFeedback, 2}}},
      {"padconf_feedback_by_one_tap_lift_off", "PADCONF", true, {{"QMPS2.INI", one_click_settings(2)}}, kFeedbackByTouch,
       false, {{kFeedback, 2}}},
      {"padconf_feedback_by_one_tap_touch_down", "PADCONF", true, {{"QMPS2.INI", one_click_settings(3)}},
       kFeedbackByTouch, false, {{kFeedback, 2}}},
      {"padconf_apply_then_cancel_lift_off", "PADCONF", true, {{"QMPS2.INI", one_click_settings(2)}},
       kApplyThenCancelByTouch, false, {{kFeedback, 2}}},
      {"padconf_mouse_speed_by_touch", "PADCONF", true, {{"QMPS2.INI", touch_settings()}}, kMouseSpeedByTouch, false,
       {{kHorizontal, 12}, {kVertical, 12}}},
      {"portconf_without_data_file", "PORTCONF", false, {}, ""},
      {"portconf_short_data_file", "PORTCONF", false, {{"QMCOMSET.INI", Bytes(10, 0x11)}}, ""},
      {"portconf_exit_rewrites_data_file", "PORTCONF", false, {{"QMCOMSET.INI", port_file()}}, kLeavePortconf},
      {"portconf_long_data_file", "PORTCONF", false, {{"QMCOMSET.INI", [] { Bytes b = port_file(); b.resize(40, 7); return b; }()}}, kLeavePortconf},
      // DOSBox 0.74 answers the delete of a file it cannot delete with "file
      // not found", where DOS says "access denied": the program must not
      // take the old file for gone.
      {"portconf_read_only_data_file", "PORTCONF", false, {{"QMCOMSET.INI", port_file(), true}}, kLeavePortconf},
      {"portconf_write_protected_disk", "PORTCONF", false, {{"QMCOMSET.INI", port_file()}}, kLeavePortconf, true},
      {"portconf_oem_name", "PORTCONF", false,
       {{"QMCOMSET.INI", port_file()}, {"QMDOSINF.OEM", text_bytes("ACME Ports")}}, kLeavePortconf},
  };
  return all;
}

class SameOutcome : public BothSidesTest, public ::testing::WithParamInterface<Session> {};

TEST_P(SameOutcome, AsTheHostBuild) {
  if (IsSkipped()) return;
  expect_same_outcome(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Sessions, SameOutcome, ::testing::ValuesIn(sessions()),
                         [](const ::testing::TestParamInfo<Session>& case_info) {
                           return std::string(case_info.param.name);
                         });

}  // namespace

}  // namespace dosbox_test
