// portconf and its data folder: the sample file of a first run, a folder it
// may not write to, the OEM name file, the launcher's flags.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/scenario/portconf_run.h"

namespace {

using namespace portconf_scenario;
namespace fs = std::filesystem;

TEST(PortconfFolder, AFolderTheLauncherMakesStartsWithTheStandardPorts) {
  Scenario s;
  const fs::path fresh = s.root() / "fresh";
  const auto run = s.run(kMainScreen +
                             "expect-at 11 39 \"COM1 PORT=03F8h IRQ=4 \"\n"
                             "expect-at 17 39 \"COM4 PORT=02E8h IRQ=3 \"\n"
                             "key Enter\n",
                         {}, fresh);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, kBanner);
  EXPECT_EQ(test_support::read_file(fresh / "QMCOMSET.INI"), standard_file());
}

TEST(PortconfFolder, AFolderThatWasThereGetsNoSample) {
  Scenario s;
  const auto run = s.run("");
  EXPECT_EQ(run.out, kBanner + "\r\nFail to open file: QMCOMSET.INI!\r\n");
  EXPECT_FALSE(fs::exists(s.dir() / "QMCOMSET.INI"));
}

TEST(PortconfFolder, InAReadOnlyFolderItRunsAndSaysTheFileCannotBeMade) {
  Scenario s;
  s.put_data_file(standard_file());
  fs::permissions(s.dir(), fs::perms::owner_read | fs::perms::owner_exec);
  const auto run = s.run(kMainScreen + "key Down\nkey Enter\ntype \"2E80\"\nkey Enter\nkey Enter\nkey Up\nkey Enter\n");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, kBanner + "\r\n\r\nFail to create file: QMCOMSET.INI!\r\n");
  EXPECT_EQ(s.data_file(), standard_file());
  EXPECT_FALSE(fs::exists(s.dir() / "QMCOMSET.$$$"));
}

TEST(PortconfFolder, TheOemNameFileNamesTheMakerInTheTitle) {
  Scenario s;
  s.put_data_file(standard_file());
  test_support::write_text(s.dir() / "qmdosinf.oem", "ACME Touch\r\nsecond line\r\n");
  const auto run = s.run(kMainScreen + "expect-at 1 12 \"ACME Touch - Serial Port Parameter Setup Version 7.2.PS2\"\n"
                                       "key Enter\n");
  EXPECT_EQ(run.status, 0) << run.err;
  // The line end found is echoed to the console before the banner.
  EXPECT_EQ(run.out, "\r\n\r\r\n\r\nACME Touch - Serial Port Parameter Setup Version 7.2.PS2\r\n" + std::string(78, '-') +
                         "\r\n");
}

TEST(PortconfFolder, HelpNamesTheProgramAndEveryFlag) {
  const auto run = test_support::run_program(PORTCONF_PROGRAM, {"--help"});
  EXPECT_EQ(run.status, 0);
  EXPECT_NE(run.out.find("portconf"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("serial-port setup"), std::string::npos) << run.out;
  for (const char* flag : {"--dir", "--display", "--script", "--driver", "--sound", "--timeout", "--folder-wait"})
    EXPECT_NE(run.out.find(flag), std::string::npos) << flag;
}

}  // namespace
