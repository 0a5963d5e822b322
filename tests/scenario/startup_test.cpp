// Whole runs of padconf, headless, as a user or a provisioning script starts it.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/scenario/padconf_run.h"
#include "tests/support/program_run.h"

namespace {

using test_support::folder_listing;
using test_support::read_file;
using test_support::run_program;
using test_support::TempFolder;

// Runs are compared with this text exactly, CR LF pairs included, so a change to the title, the 79
// dashes or the blank lines before them shows up in each test that uses it.
const std::string kBanner =
    "\r\n\r\nTouchScreen - DOS Glidex Control Panel Version 7.2.PS2\r\n" + std::string(79, '-') + "\r\n";

using padconf_scenario::kLeaveWithEsc;
using padconf_scenario::kLeaveWithSaveAndExit;

// A run that the user ends at the main menu with `script`, or one that ends
// by itself (no script).
test_support::RunResult padconf(const TempFolder& dir, const std::string& script, std::vector<std::string> args = {}) {
  return padconf_scenario::run_padconf(dir.path(), script, std::move(args));
}

TEST(Startup, WithTheTouchDriverShowsTheBannerAndSavesTheSettings) {
  // Each way out gets a folder of its own, made inside the loop. With a shared one, the second run
  // would start from the file the first had saved.
  for (const std::string& way_out : {kLeaveWithEsc, kLeaveWithSaveAndExit}) {
    SCOPED_TRACE(way_out);
    TempFolder dir;
    const auto run = padconf(dir, way_out);
    EXPECT_EQ(run.status, 0) << run.err;
    // The whole output is compared, not searched: the banner comes twice, then the save line.
    // Leaving with Esc must save just as "save and exit" does, since both runs are held to the
    // same text.
    EXPECT_EQ(run.out, kBanner + kBanner + "\r\n\r\nSave All Settings To C:\\QMPS2.INI ... OK\r\n\r\n");
    EXPECT_EQ(read_file(dir / "QMPS2.INI").size(), 528u);
  }
}

TEST(Startup, ASecondRunStartsFromTheFileTheFirstWrote) {
  TempFolder dir;
  ASSERT_EQ(padconf(dir, kLeaveWithEsc).status, 0);
  auto saved = read_file(dir / "QMPS2.INI");
  // This has to be an ASSERT: the lines below index bytes 3, 12 and 13, which would be out of
  // range if the first run had left a short or empty file.
  ASSERT_EQ(saved.size(), 528u);
  // Change what the driver will load: the next save must carry it through.
  saved[3] = 4;
  saved[12] = 0xFE;
  saved[13] = 0xFF;
  test_support::write_file(dir / "QMPS2.INI", saved);
  ASSERT_EQ(padconf(dir, kLeaveWithSaveAndExit).status, 0);
  // Comparing all 528 bytes proves more than the three changed ones: a save that put a default
  // back anywhere, or dropped a byte it did not understand, would fail here too.
  EXPECT_EQ(read_file(dir / "QMPS2.INI"), saved);
}

// One way the program can turn a driver down. `driver` is the value given to --driver, and
// `message` is the text without the line ends that the test puts around it.
struct Refusal {
  const char* driver;
  const char* message;
  // True where the run gets as far as the banner before it gives up. In the table that is only
  // "block-fails"; the four "NOT FOUND" cases must end with no banner at all.
  bool banner_first;
};

class StartupRefusal : public ::testing::TestWithParam<Refusal> {};

TEST_P(StartupRefusal, EndsWithItsMessageAndWritesNothing) {
  TempFolder dir;
  // A settings file from an earlier run must come through untouched.
  std::vector<unsigned char> before(528, 0);
  // One byte that is not zero makes the contents distinct, so a file replaced by 528 zeros would
  // not pass for the old one.
  before[2] = 1;
  test_support::write_file(dir / "QMPS2.INI", before);
  // Taken before the run and compared after it. The listing shows files that were added or
  // removed, while the byte comparison shows a change inside QMPS2.INI; neither check covers the
  // other.
  const auto listing = folder_listing(dir.path());

  const auto run = padconf(dir, "", {"--driver", GetParam().driver});
  // A refusal by the program itself is told on standard output and still exits with 0. The
  // launcher's own refusals, tested further down, exit with 2 and write to standard error.
  EXPECT_EQ(run.status, 0);
  const std::string message = std::string("\r\n\r\n") + GetParam().message + "\r\n";
  EXPECT_EQ(run.out, (GetParam().banner_first ? kBanner : std::string()) + message);
  EXPECT_EQ(read_file(dir / "QMPS2.INI"), before);
  EXPECT_EQ(folder_listing(dir.path()), listing);
}

INSTANTIATE_TEST_SUITE_P(
    Drivers, StartupRefusal,
    ::testing::Values(Refusal{"none", "QMPS2 - TouchScreen Driver NOT FOUND!", false},
                      Refusal{"mouse", "QMPS2 - TouchScreen Driver NOT FOUND!", false},
                      Refusal{"foreign", "QMPS2 - TouchScreen Driver NOT FOUND!", false},
                      Refusal{"reversed-id", "QMPS2 - TouchScreen Driver NOT FOUND!", false},
                      Refusal{"block-fails", "Fail to get information of driver!", true}),
    [](const auto& case_info) {
      // GoogleTest allows no dash in a test name, so "reversed-id" becomes "reversedid". Names
      // must still differ from one another once the dashes are gone.
      std::string name = case_info.param.driver;
      std::erase(name, '-');
      return name;
    });

TEST(Startup, TheOemNameFileReplacesTheNameInTheTitle) {
  TempFolder dir;
  // The second line and the CR LF endings are there to show that just the first line, without its
  // line end, becomes the name.
  test_support::write_text(dir / "qmdosinf.oem", "ACME\r\nsecond line\r\n");
  const auto run = padconf(dir, kLeaveWithEsc);
  // The line ends on both sides of the searched text pin the whole title line: "ACME" must start
  // it, and nothing from the second line may slip in between the name and the rest.
  EXPECT_NE(run.out.find("\r\nACME - DOS Glidex Control Panel Version 7.2.PS2\r\n"), std::string::npos) << run.out;
}

// One kind of folder that cannot hold the data. `make` is a plain function pointer, so the lambdas
// in the table can capture nothing and get the fresh folder as their argument.
struct UnusableFolder {
  const char* name;
  // Prepares the case under a fresh folder and returns what --dir names.
  std::filesystem::path (*make)(const std::filesystem::path& dir);
};

class LauncherFolders : public ::testing::TestWithParam<UnusableFolder> {};

TEST_P(LauncherFolders, AnUnusableDataFolderEndsBeforeAnythingStarts) {
  TempFolder dir;
  const auto folder = GetParam().make(dir.path());
  // Calls the program directly because --dir must name the unusable folder that `make` returned,
  // not the temporary folder around it.
  const auto run = run_program(PADCONF_PROGRAM, {"--dir", folder.string(), "--display", "none"});
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.err.find(folder.string()), std::string::npos) << run.err;
  EXPECT_EQ(run.out, "");
  EXPECT_FALSE(std::filesystem::exists(folder / "QMPS2.INI"));
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, LauncherFolders,
    ::testing::Values(UnusableFolder{"AFile",
                                     [](const std::filesystem::path& dir) {
                                       test_support::write_text(dir / "data", "x");
                                       return dir / "data";
                                     }},
                      UnusableFolder{"ReadOnly",
                                     [](const std::filesystem::path& dir) {
                                       std::filesystem::create_directory(dir / "data");
                                       // Only writing is taken away. The search permission
                                       // (owner_exec) stays, so that names inside can still be
                                       // looked up, which the test's last check does for
                                       // QMPS2.INI.
                                       std::filesystem::permissions(dir / "data", std::filesystem::perms::owner_read |
                                                                                      std::filesystem::perms::owner_exec);
                                       return dir / "data";
                                     }},
                      UnusableFolder{"BelowAFile",
                                     [](const std::filesystem::path& dir) {
                                       // Here the parent of the data folder is a regular file, so
                                       // the folder does not exist and cannot be made either. In
                                       // "AFile" the name itself is taken by a file.
                                       test_support::write_text(dir / "plain", "x");
                                       return dir / "plain" / "data";
                                     }}),
    [](const auto& case_info) { return std::string(case_info.param.name); });

TEST(Launcher, AMalformedPanelFlagIsNamed) {
  TempFolder dir;
  // The message must name the flag and also the word "tilt", so that a user who gave a list can
  // tell which part of it was refused.
  const auto run = padconf(dir, "", {"--panel", "swap,tilt"});
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.err.find("--panel"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("tilt"), std::string::npos) << run.err;
}

TEST(Launcher, ARefusedFlagLeavesTheDataFolderUnmade) {
  TempFolder dir;
  // The three runs can share this name because none of them may create it. If one did, the folder
  // would stay and the later checks would fail as well; the first failure is the one to look at.
  const auto folder = dir / "new";
  for (const std::vector<std::string>& flags : {std::vector<std::string>{"--display", "window"},
                                                std::vector<std::string>{"--panel", "tilt"},
                                                std::vector<std::string>{"--script", (dir / "missing.script").string()}}) {
    std::vector<std::string> args{"--dir", folder.string()};
    args.insert(args.end(), flags.begin(), flags.end());
    const auto run = run_program(PADCONF_PROGRAM, args);
    EXPECT_EQ(run.status, 2) << flags[0];
    EXPECT_FALSE(std::filesystem::exists(folder)) << flags[0];
  }
}

// Names that cannot be what the user meant are refused with the reason,
// before anything starts: an empty --dir is not the default folder, and a
// script that is a folder or a FIFO is no script (read, a FIFO would block).
TEST(Launcher, AnEmptyFolderNameOrAScriptThatIsNoFileIsRefused) {
  TempFolder dir;
  std::filesystem::create_directory(dir / "scripts");
  // Without the FIFO the last case would meet a missing file and fail on its message for the wrong
  // reason, so the test stops here instead.
  ASSERT_EQ(::mkfifo((dir / "pipe.script").c_str(), 0644), 0);
  struct Case {
    std::vector<std::string> args;
    std::string message;
  };
  // The script cases pass a usable --dir, which leaves the script as the only thing to refuse.
  // Folder and FIFO have different messages, so each kind must be told apart before reading.
  const Case cases[] = {
      {{"--dir", ""}, "--dir: an empty folder name"},
      {{"--dir", dir.path().string(), "--script", ""}, "--script: an empty file name"},
      {{"--dir", dir.path().string(), "--script", (dir / "scripts").string()},
       "cannot read the script " + (dir / "scripts").string() + ": it is a folder, not a file"},
      {{"--dir", dir.path().string(), "--script", (dir / "pipe.script").string()},
       "cannot read the script " + (dir / "pipe.script").string() + ": it is not a regular file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    const auto run = run_program(PADCONF_PROGRAM, c.args, 20);
    EXPECT_EQ(run.status, 2) << run.err;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    EXPECT_FALSE(std::filesystem::exists(dir / "QMPS2.INI"));
  }
}

// A bad value for the video card is named with its flag before the data
// folder is made; good ones start the program (which, with no driver,
// ends at once).
TEST(Launcher, VideoCardFlagsAreCheckedOneByOne) {
  struct Case {
    std::vector<std::string> flags;
    std::string message;  // empty: accepted
  };
  // The first row must pass as a whole: mode numbers are hex and may be written 0x101, 103h or
  // 107. Mode 13 is accepted by --vesa-refuse there but refused by --vesa-modes, which takes
  // 100-11B only. Numbers are refused on both grounds: 1000 KB is no power of two, while 128 KB is
  // one but lies below 256. In the last row each flag is valid alone, and only the pair
  // contradicts itself.
  const Case cases[] = {
      {{"--vesa-version", "1.2", "--vesa-granularity", "4", "--vesa-windows", "read-a-write-b",
        "--vesa-window-function", "off", "--vesa-modes", "0x101,103h,107", "--vesa-refuse", "101,13", "--video-memory",
        "1024"},
       ""},
      {{"--vesa-version", "3.0"}, "--vesa-version 3.0: the version is 1.2 or 2.0"},
      {{"--vesa-granularity", "3"}, "--vesa-granularity 3: the granularity is 1, 2, 4, 8, 16, 32 or 64 (KB)"},
      {{"--vesa-granularity", "128"}, "--vesa-granularity 128: the granularity is"},
      {{"--vesa-granularity", "4k"}, "--vesa-granularity 4k: the granularity is"},
      {{"--vesa-windows", "ab"}, "--vesa-windows ab: the windows are a, b or read-a-write-b"},
      {{"--vesa-window-function", "yes"}, "--vesa-window-function yes: the window function is on or off"},
      {{"--vesa-modes", "101,13"}, "--vesa-modes 101,13: no VESA mode 13; the VESA modes are 100-11B"},
      {{"--vesa-modes", ""}, "--vesa-modes : an empty mode number"},
      {{"--vesa-refuse", "101,,103"}, "--vesa-refuse 101,,103: an empty mode number"},
      {{"--vesa-refuse", "10g"}, "--vesa-refuse 10g: \"10g\" is not a hex mode number"},
      {{"--vesa-refuse", "120"}, "--vesa-refuse 120: no mode 120"},
      {{"--video-memory", "1000"}, "--video-memory 1000: video memory is a power of two from 256 to 16384 (KB)"},
      {{"--video-memory", "128"}, "--video-memory 128: video memory is a power of two"},
      {{"--vesa", "off", "--vesa-refuse", "101"}, "--vesa-refuse 101: there is no VESA BIOS with --vesa off"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.flags));
    // A new parent for each case, since an accepted case creates "c" and would spoil the check
    // that a refused one does not.
    TempFolder parent;
    std::vector<std::string> args{"--dir", (parent / "c").string(), "--display", "none", "--driver", "none"};
    args.insert(args.end(), c.flags.begin(), c.flags.end());
    const auto run = run_program(PADCONF_PROGRAM, args, 20);
    if (c.message.empty()) {
      EXPECT_EQ(run.status, 0) << run.err;
      // The data folder is made even though --driver none ends the run at once, so its presence
      // tells an accepted command line from a refused one.
      EXPECT_TRUE(std::filesystem::exists(parent / "c"));
    } else {
      EXPECT_EQ(run.status, 2) << run.err;
      // Searched for, not compared whole, because some rows give just the beginning of the
      // message. The "padconf: " prefix ties the match to the start of the message.
      EXPECT_NE(run.err.find("padconf: " + c.message), std::string::npos) << run.err;
      EXPECT_FALSE(std::filesystem::exists(parent / "c"));
    }
  }
}

TEST(Launcher, TheWriteTestLeavesTheUsersFilesAlone) {
  TempFolder dir;
  // The user's file has the name of the write test's files without their closing dash and suffix.
  // It must keep its contents, and the loop below does not count it as a leftover.
  test_support::write_text(dir / ".padconf-write-test", "the user's own");
  const auto run = run_program(PADCONF_PROGRAM, {"--dir", dir.path().string(), "--display", "none", "--driver", "none"});
  EXPECT_EQ(run.status, 0) << run.err;
  const auto bytes = read_file(dir / ".padconf-write-test");
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "the user's own");
  // rfind with position 0 can match only at the start of the name, so npos means that the name
  // does not begin with the prefix.
  for (const auto& e : std::filesystem::directory_iterator(dir.path()))
    EXPECT_EQ(e.path().filename().string().rfind(".padconf-write-test-", 0), std::string::npos) << "left behind";
}

TEST(Launcher, HelpNamesEveryFlag) {
  const auto run = run_program(PADCONF_PROGRAM, {"--help"});
  EXPECT_EQ(run.status, 0);
  // This list is kept by hand: a new flag is checked against the help text only once it is added
  // here.
  for (const char* flag : {"--dir", "--display", "--script", "--driver", "--panel", "--vesa", "--vesa-version",
                           "--vesa-granularity", "--vesa-windows", "--vesa-window-function", "--vesa-modes",
                           "--vesa-refuse", "--video-memory", "--sound", "--timeout", "--folder-wait", "--fault"})
    EXPECT_NE(run.out.find(flag), std::string::npos) << flag;
}

}  // namespace
