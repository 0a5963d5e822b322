// The pixel calibration screen of the VESA graphics modes runs in a program
// of its own under DOS, PADPIXEL.EXE, which PADCONF starts with the mode set
// and which works on PADCONF's variables by far address: on the host it is
// a call like any other. "Start" on a VESA graphics row must end as the
// host's run does, with PADPIXEL.EXE beside PADCONF.EXE or without it, and
// PADCONF's variables must come back whole (settings changed before the
// run are saved at the end). DOS-only checks: PADPIXEL refuses to run by
// hand, and a status that ends the program there ends PADCONF as well.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/dosbox/both_sides.h"
#include "tests/support/default_settings.h"

namespace dosbox_test {

namespace {

constexpr size_t kFeedback = 3, kRowInForce = 9, kCalibrationMode = 11;

// The calibration entry by touch (text mode, row 19), from any entry.
const std::string kOpenPage = "expect \"Save & Exit\"\ntouch-cell 19 15\nlift\nexpect \"CalibrationMode #1\"\n";
// Row 17, mode 101h (640 x 480, 256 colours): the fifth option of the
// page's second column.
const std::string kChooseRow17 = "touch-cell 10 25\nwait 100\nlift\nexpect \"Mode #101\"\n";
// "Start" (Tab to the command row); the run the host and DOS agree on. A
// pixel calibration's touches come between `start` and what follows.
const std::string kStart = "key Tab\nkey Enter\n";
// The failure dialog of a row that cannot run; a key closes it and the
// page comes back; Esc leaves it and the menu, whose save pause a key cuts
// short.
std::string failure_and_leave(int calibration_mode) {
  const std::string page = "expect \"CalibrationMode #" + std::to_string(calibration_mode) + "\"\n";
  return "expect \"Fail To Run Calibration\"\nkey Enter\n" + page +
         "key Esc\nexpect \"Various Functions\"\nkey Esc\nexpect \"Save All Settings To\"\nkey Enter\n";
}

// Feedback Sound (the third entry) one option down from the driver's 2,
// "OK"; then the calibration mode switched to side targets on the page
// (the second command), before "Start" on row 17 (Left back to it).
std::string changes_then_start() {
  return "expect \"Save & Exit\"\ntouch-cell 9 15\nlift\nexpect \" Options \"\nkey Down\nkey Tab\nkey Right\nkey Enter\n"
         "expect \"Various Functions\"\n" +
         kOpenPage.substr(kOpenPage.find("touch-cell")) + kChooseRow17 +
         "key Tab\nkey Right\nkey Enter\nexpect \"CalibrationMode #2\"\nkey Left\nkey Enter\n" + failure_and_leave(2);
}

const std::vector<Session>& pixel_sessions() {
  static const std::vector<Session> all{
      {"vesa_row_start", "PADCONF", true, {{"QMPS2.INI", test_support::default_settings()}},
       kOpenPage + kChooseRow17 + kStart + failure_and_leave(1), false, {{kRowInForce, 17}}},
      {"vesa_row_start_without_pixel_program", "PADCONF", true, {{"QMPS2.INI", test_support::default_settings()}},
       kOpenPage + kChooseRow17 + kStart + failure_and_leave(1), false, {{kRowInForce, 17}}, true},
      {"vesa_row_keeps_earlier_changes", "PADCONF", true, {{"QMPS2.INI", test_support::default_settings()}},
       changes_then_start(), false, {{kFeedback, 3}, {kRowInForce, 17}, {kCalibrationMode, 1}}},
  };
  return all;
}

class PixelScreenOutcome : public BothSidesTest, public ::testing::WithParamInterface<Session> {};

TEST_P(PixelScreenOutcome, AsTheHostBuild) {
  if (IsSkipped()) return;
  expect_same_outcome(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Sessions, PixelScreenOutcome, ::testing::ValuesIn(pixel_sessions()),
                         [](const ::testing::TestParamInfo<Session>& info) { return std::string(info.param.name); });

}  // namespace

}  // namespace dosbox_test
