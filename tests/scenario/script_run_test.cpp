// How a headless run under a session script ends: the statuses and messages
// a test harness or provisioning script relies on.
#include <gtest/gtest.h>

#include <string>

#include "tests/scenario/padconf_run.h"
#include "tests/support/program_run.h"

namespace {

using padconf_scenario::kLeaveWithEsc;
using padconf_scenario::kLeaveWithSaveAndExit;

using test_support::TempFolder;

test_support::RunResult run_script(const TempFolder& dir, const std::string& script,
                                   const std::vector<std::string>& extra = {}) {
  return test_support::run_session(PADCONF_PROGRAM, dir.path(), script, dir / "session.script", extra);
}

TEST(ScriptRun, ExpectationsThatHoldEndWithTheProgramsStatus) {
  TempFolder dir;
  const auto run = run_script(dir,
                              kLeaveWithEsc +
                              "# the exit sequence shows the save\n"
                              "expect \"Save All Settings To\"\n"
                              "expect-at 6 0 \"Save All Settings To\"\n"
                              "key Enter   # ends the one-second pause at once\n"
                              "expect \"OK\"\n"
                              "expect-file qmps2.ini 0A0A@7\n"
                              "dump-text " + (dir / "screen.txt").string() + "\n");
  EXPECT_EQ(run.status, 0) << run.err;
  const auto bytes = test_support::read_file(dir / "screen.txt");
  const std::string screen(bytes.begin(), bytes.end());
  EXPECT_NE(screen.find("TouchScreen - DOS Glidex Control Panel Version 7.2.PS2"), std::string::npos) << screen;
}

TEST(ScriptRun, AFailedExpectNamesItsLineAndShowsTheScreen) {
  TempFolder dir;
  const auto run = run_script(dir, kLeaveWithEsc + "expect \"Save All Settings To\"\nexpect \"no such text\"\n",
                              {"--timeout", "200"});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("line 4"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("no such text"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("Save All Settings To"), std::string::npos) << "the screen text is shown\n" << run.err;
}

TEST(ScriptRun, AFileThatDiffersShowsWhatItHolds) {
  TempFolder dir;
  const auto run = run_script(dir, kLeaveWithSaveAndExit + "key Enter\nexpect \"OK\"\nexpect-file QMPS2.INI FFFF@0\n",
                              {"--timeout", "200"});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("line 5"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("found 01"), std::string::npos) << run.err;
}

// The main screen's colours as dump-png shows them: the panel's cyan, the
// red of the "Save & Exit" button; a wrong colour names the one shown.
TEST(ScriptRun, ExpectPixelChecksTheColoursOfTheScreen) {
  TempFolder dir;
  const auto good = run_script(dir, padconf_scenario::kMainScreen +
                                        "expect-pixel 10 200 00A1A1\n"
                                        "expect-pixel 455 306 FF0000\n"
                                        "key Esc\n");
  EXPECT_EQ(good.status, 0) << good.err;
  const auto bad = run_script(dir, padconf_scenario::kMainScreen + "expect-pixel 455 306 00A1A1\n", {"--timeout", "200"});
  EXPECT_EQ(bad.status, 1);
  EXPECT_NE(bad.err.find("line 2: expect-pixel 455 306 00A1A1: not met"), std::string::npos) << bad.err;
  EXPECT_NE(bad.err.find("the pixel shows FF0000"), std::string::npos) << bad.err;
}

TEST(ScriptRun, AProgramStillRunningAtTheTimeLimitIsStopped) {
  TempFolder dir;
  // After Esc the save pauses a second for a key; a limit of 100 ms after
  // that last command ends the run first.
  const auto run = run_script(dir, kLeaveWithEsc, {"--timeout", "100"});
  EXPECT_EQ(run.status, 124);
}

TEST(ScriptRun, AProgramThatEndsWithCommandsLeftNamesThem) {
  TempFolder dir;
  // The program ends a second after leaving its menu, within the wait.
  const auto run = run_script(dir, kLeaveWithEsc + "wait 5000\nkey Esc\n");
  EXPECT_EQ(run.status, 125);
  EXPECT_NE(run.err.find("line 3: wait 5000"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("line 4: key Esc"), std::string::npos) << run.err;
}

TEST(ScriptRun, AMalformedScriptIsRefusedBeforeTheRunWithItsLine) {
  TempFolder dir;
  const auto run = run_script(dir, "expect \"x\"\ntouch 0.5\n");
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.err.find("line 2"), std::string::npos) << run.err;
  EXPECT_EQ(run.out, "");
}

}  // namespace
