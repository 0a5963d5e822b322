// portconf and its data folder: the sample file of a first run, a folder it
// may not write to, the OEM name file, the launcher's flags.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/scenario/portconf_run.h"

namespace {

using namespace portconf_scenario;
namespace fs = std::filesystem;

// The scenario makes only its own "c" folder. "fresh" does not exist until the launcher creates
// it, and that is what brings the sample file.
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

// The Scenario constructor has already made this folder, so the launcher finds it in place. The
// script is empty because the program ends by itself on the missing file.
TEST(PortconfFolder, AFolderThatWasThereGetsNoSample) {
  Scenario s;
  const auto run = s.run("");
  EXPECT_EQ(run.out, kBanner + "\r\nFail to open file: QMCOMSET.INI!\r\n");
  EXPECT_FALSE(fs::exists(s.dir() / "QMCOMSET.INI"));
}

// A first run on a full disk: the launcher says the sample file cannot be
// written and leaves no empty one; the next start, with room again, makes
// it. Run on a small tmpfs of its own in a private mount namespace, where
// this machine lets the test make one.
TEST(PortconfFolder, AFirstRunOnAFullDiskLeavesNoEmptyFileAndTheNextStartMakesIt) {
  Scenario s;
  const fs::path disk = s.root() / "disk";
  fs::create_directory(disk);
  test_support::write_text(s.root() / "save.script", kMainScreen + "key Enter\n");
  const std::string script =
      "mount -t tmpfs -o size=128k tmpfs \"$0\" || exit 77\n"
      "dd if=/dev/zero of=\"$0/fill\" bs=1k 2>/dev/null\n"
      "\"$1\" --dir \"$0/data\" --script \"$2/save.script\" >\"$2/out1\" 2>\"$2/err1\"; echo $? >\"$2/status1\"\n"
      "wc -c <\"$0/data/QMCOMSET.INI\" >\"$2/size1\" 2>/dev/null\n"
      "rm \"$0/fill\"\n"
      "\"$1\" --dir \"$0/data\" --script \"$2/save.script\" >\"$2/out2\" 2>\"$2/err2\"; echo $? >\"$2/status2\"\n"
      "cp \"$0/data/QMCOMSET.INI\" \"$2/made\"\n"
      "ls -A \"$0/data\" >\"$2/left\"\n";
  const auto run = test_support::run_program(
      "/usr/bin/unshare", {"-m", "/bin/sh", "-c", script, disk.string(), PORTCONF_PROGRAM, s.root().string()}, 60);
  if (run.status != 0) GTEST_SKIP() << "no private tmpfs on this machine (status " << run.status << "): " << run.err;
  const auto text = [&](const char* name) {
    const auto bytes = test_support::read_file(s.root() / name);
    return std::string(bytes.begin(), bytes.end());
  };
  EXPECT_NE(text("err1").find("QMCOMSET.INI"), std::string::npos) << "the first run does not say the file is missing\n"
                                                                   << text("err1");
  EXPECT_EQ(text("size1"), "") << "the first run left a file of " << text("size1") << " bytes";
  EXPECT_EQ(text("status2"), "0\n") << text("out2") << text("err2");
  EXPECT_EQ(text("err2"), "");
  EXPECT_EQ(test_support::read_file(s.root() / "made"), standard_file());
  EXPECT_EQ(text("left").find(".$$"), std::string::npos) << text("left");
  // The glyph files the first run could not copy are there too, and the
  // first run is done.
  for (const char* glyphs : {"QMV_FONT.15E", "QMV_FONT.24E", "QMV_FONT.48E"})
    EXPECT_NE(text("left").find(glyphs), std::string::npos) << text("left");
  EXPECT_EQ(text("left").find(".padconf-first-run"), std::string::npos) << text("left");
}

// What the first run left unfinished (its mark still in the folder) is made
// at the next start: an empty file of its own as well as a missing one. An
// empty file the user left in a folder that is done is the user's.
TEST(PortconfFolder, AnUnfinishedFirstRunIsFinishedAtTheNextStart) {
  struct Case {
    const char* name;
    bool mark;
    bool empty_file;  // else missing
    const char* said;
  };
  const Case cases[] = {
      {"first run cut short, the file empty", true, true, nullptr},
      {"first run cut short, the file missing", true, false, nullptr},
      {"a folder that is done, the file empty", false, true, "File to read file: QMCOMSET.INI!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Scenario s;
    if (c.mark) test_support::write_text(s.dir() / ".padconf-first-run", "");
    if (c.empty_file) s.put_data_file({});
    const auto run = s.run(c.said ? "" : kMainScreen + "key Enter\n");
    EXPECT_EQ(run.status, 0) << run.err;
    if (c.said) {
      EXPECT_NE(run.out.find(c.said), std::string::npos) << run.out;
      EXPECT_EQ(s.data_file(), Bytes{});
    } else {
      EXPECT_EQ(s.data_file(), standard_file());
      EXPECT_FALSE(fs::exists(s.dir() / ".padconf-first-run")) << "the mark stays once the first run is done";
    }
  }
}

// Unlike padconf, which refuses a read-only folder with status 2, portconf starts and reports the
// failure only when it saves.
TEST(PortconfFolder, InAReadOnlyFolderItRunsAndSaysTheFileCannotBeMade) {
  Scenario s;
  s.put_data_file(standard_file());
  fs::permissions(s.dir(), fs::perms::owner_read | fs::perms::owner_exec);
  // Changes the first port before leaving, so the comparison below tells the old contents from an
  // edit that reached the file.
  const auto run = s.run(kMainScreen + "key Down\nkey Enter\ntype \"2E80\"\nkey Enter\nkey Enter\nkey Up\nkey Enter\n");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, kBanner + "\r\n\r\nFail to create file: QMCOMSET.INI!\r\n");
  EXPECT_EQ(s.data_file(), standard_file());
  EXPECT_FALSE(fs::exists(s.dir() / "QMCOMSET.$$$"));
}

// Only the first line of the name file is used. The name replaces "TouchScreen" both on the screen
// and in the console banner, whose rule keeps its 78 dashes.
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
