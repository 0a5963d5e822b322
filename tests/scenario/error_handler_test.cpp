// The run-time error handler in whole runs of padconf: the launcher's
// --fault oem-open makes DOS fail the OEM name file's open for the handler,
// which brings up the box, and each of its three answers does what it says.
#include <gmock/gmock.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/program_run.h"
#include "tests/support/source_line.h"

namespace {

using test_support::read_file;
using test_support::source_line_with;
using test_support::TempFolder;
using testing::HasSubstr;
using testing::Not;

// A data folder with an OEM name file, and a settings file from an earlier
// run that must come through a fatal end untouched.
class ErrorHandlerRun : public ::testing::Test {
 protected:
  ErrorHandlerRun() {
    // A run without the folder writes the settings file; one setting then
    // changes to tell this file from one written anew.
    test_support::run_program(PADCONF_PROGRAM, {"--dir", dir.path().string(), "--display", "none"});
    settings = read_file(dir / "QMPS2.INI");
    settings.resize(528);
    settings[3] = settings[3] == 4 ? 3 : 4;  // the feedback sound
    test_support::write_file(dir / "QMPS2.INI", settings);
    test_support::write_text(dir / "QMDOSINF.OEM", "ACME\r\n");
  }

  // `fault`: the --fault value, every open failing by default.
  test_support::RunResult padconf(const std::string& script, const std::string& fault = "oem-open") {
    test_support::write_text(scripts / "session.script", script);
    return test_support::run_program(PADCONF_PROGRAM, {"--dir", dir.path().string(), "--display", "none", "--script",
                                                       (scripts / "session.script").string(), "--fault", fault});
  }
  std::vector<std::string> listing() const { return test_support::folder_listing(dir.path()); }

  TempFolder dir;
  TempFolder scripts;
  std::vector<unsigned char> settings;
};

const std::string kBox = "expect \"Error! FILE/1  Open error: QMDOSINF.OEM\"\nexpect \"(DOS Error 5)\"\n";

TEST_F(ErrorHandlerRun, QuitPrintsTheErrorAndTheRoutinesAndEndsWith254WithoutSaving) {
  const auto before = listing();
  const auto run = padconf(kBox + "key q\n");
  EXPECT_EQ(run.status, 254) << run.err;
  const int open_line = source_line_with("panel/oem_name.cpp", "errors::raise(");
  const int call_line = source_line_with("panel/padconf.cpp", "LOAD_LOGO(c");
  ASSERT_GT(open_line, 0);
  ASSERT_GT(call_line, 0);
  EXPECT_EQ(run.err, "\r\nError! FILE/1  Open error: QMDOSINF.OEM (DOS Error 5) \r\nCalled from LOAD_LOGO [" +
                         std::to_string(open_line) + "]\r\nCalled from PADCONF [" + std::to_string(call_line) + "]");
  EXPECT_EQ(run.out, "\r\n");
  EXPECT_EQ(read_file(dir / "QMPS2.INI"), settings);
  EXPECT_EQ(listing(), before);
}

TEST_F(ErrorHandlerRun, RetryTriesTheFileAgainAndAsksAgain) {
  // Every open fails: the second try fails as the first did, and the same
  // box takes the Quit.
  const auto run = padconf(kBox + "key r\n" + kBox + "key q\n");
  EXPECT_EQ(run.status, 254) << run.err;
  EXPECT_THAT(run.err, testing::StartsWith("\r\nError! FILE/1  Open error: QMDOSINF.OEM (DOS Error 5) \r\n"));
  EXPECT_EQ(read_file(dir / "QMPS2.INI"), settings);
}

TEST_F(ErrorHandlerRun, RetryAfterTheLastFailureReadsTheFile) {
  const auto run = padconf(kBox + "key r\n" + kBox + "key r\nexpect \"Save & Exit\"\nkey Esc\n", "oem-open=2");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_THAT(run.out, HasSubstr("\r\nACME - DOS Glidex Control Panel Version 7.2.PS2\r\n"));
  EXPECT_THAT(run.err, Not(HasSubstr("Error!")));
}

TEST_F(ErrorHandlerRun, DefaultGoesOnWithTheBuiltInName) {
  // Esc afterwards ends the program where it waits for a key, or is left
  // over when it ends by itself.
  const auto run = padconf(kBox + "key d\nkey Esc\n");
  EXPECT_TRUE(run.status == 0 || run.status == 125) << run.status << run.err;
  EXPECT_THAT(run.out, HasSubstr("\r\nTouchScreen - DOS Glidex Control Panel Version 7.2.PS2\r\n"));
  EXPECT_THAT(run.out, HasSubstr("Save All Settings To C:\\QMPS2.INI ... OK"));
  EXPECT_THAT(run.err, Not(HasSubstr("Error!")));
  EXPECT_EQ(read_file(dir / "QMPS2.INI").size(), 528u);
}

}  // namespace
