// One change made on the panel by touch alone, end to end: the touch on a
// main-menu entry opens its page, touches on an option and on "OK" apply
// it, and the settings file written at exit holds it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/scenario/padconf_run.h"
#include "tests/support/program_run.h"

namespace {

using test_support::TempFolder;

TEST(TouchChange, FeedbackSoundByTouchIsSavedAtExit) {
  TempFolder dir;
  // The driver's defaults, as a first run saves them (their calibration
  // maps the touches), but "Silence" (feedback byte 1).
  ASSERT_EQ(padconf_scenario::run_padconf(dir.path(), padconf_scenario::kLeaveWithEsc).status, 0);
  std::vector<unsigned char> settings = test_support::read_file(dir / "QMPS2.INI");
  ASSERT_EQ(settings.size(), 528u);
  settings[3] = 1;
  test_support::write_file(dir / "QMPS2.INI", settings);

  const std::string script = padconf_scenario::kMainScreen +
                             "touch-cell 9 15   # the \"Feedback Sound\" entry\n"
                             "lift\n"
                             "expect \" Options \"\n"
                             "touch-cell 10 30  # \"Touch on only\"\n"
                             "lift\n"
                             "touch-cell 18 36  # \"OK\"\n"
                             "lift\n"
                             "expect-at 9 43 \"Touch on only\"\n"
                             "key Esc\n"
                             "expect \"Save All Settings To\"\n"
                             "expect-file QMPS2.INI 02@3\n";
  const auto run = padconf_scenario::run_padconf(dir.path(), script);
  EXPECT_EQ(run.status, 0) << run.err;
  std::vector<unsigned char> expected = settings;
  expected[3] = 2;
  EXPECT_EQ(test_support::read_file(dir / "QMPS2.INI"), expected);
}

}  // namespace
