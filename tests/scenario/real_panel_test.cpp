// The real panel as a user meets it: padconf --panel list, a device that
// cannot be read, a recording played under a headless script, and one that
// cannot be played.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "tests/scenario/calibration_script.h"
#include "tests/support/evemu_text.h"
#include "tests/support/program_run.h"

namespace {

using namespace calibration_test;
using test_support::EvemuDevice;
using test_support::EvemuRecording;
using test_support::TempFolder;

test_support::RunResult run_script(const TempFolder& dir, const std::string& script, std::vector<std::string> extra) {
  extra.insert(extra.begin(), {"--timeout", "3000"});
  return test_support::run_session(PADCONF_PROGRAM, dir.path(), script, dir / "session.script", extra);
}

TEST(RealPanel, ListShowsTheTouchDevicesOfTheFolderGiven) {
  const TempFolder devices;
  test_support::write_text(devices / "event0", EvemuRecording(EvemuDevice{"Touch screen", 0, 4095, 0, 4095, true, false}).text());
  ::setenv("PADCONF_INPUT_DIR", devices.path().c_str(), 1);
  const auto run = test_support::run_program(PADCONF_PROGRAM, {"--panel", "list"});
  ::unsetenv("PADCONF_INPUT_DIR");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, (devices / "event0").string() + "  \"Touch screen\"  X 0-4095, Y 0-4095  readable\n");
}

// Without the right to read the device: a message naming it and the
// `input` group, status 2, nothing started. As root (the test machines)
// the program runs as nobody.
TEST(RealPanel, ADeviceThatCannotBeReadIsRefusedWithStatusTwo) {
  const TempFolder dir;
  std::filesystem::permissions(dir.path(), std::filesystem::perms::all);
  const std::filesystem::path device = dir / "event9";
  test_support::write_text(device, "");
  std::filesystem::permissions(device, std::filesystem::perms::none);
  std::vector<std::string> args{"--panel", "device=" + device.string(), "--dir", (dir / "data").string(),
                                "--display", "none"};
  std::filesystem::path program = PADCONF_PROGRAM;
  if (::geteuid() == 0) {
    args.insert(args.begin(), {"--reuid=65534", "--regid=65534", "--clear-groups", PADCONF_PROGRAM});
    program = "/usr/bin/setpriv";
    if (!std::filesystem::exists(program)) GTEST_SKIP() << "no setpriv to run as another user";
  }
  const auto run = test_support::run_program(program, args);
  EXPECT_EQ(run.status, 2) << run.err;
  EXPECT_NE(run.err.find("padconf: permission denied reading the input device " + device.string()), std::string::npos)
      << run.err;
  EXPECT_NE(run.err.find("group `input`"), std::string::npos) << run.err;
  EXPECT_FALSE(std::filesystem::exists(dir / "data")) << "nothing made before the refusal";
}

// A recording of a calibration's four touches in 03h, played while the
// script waits: the record is filed as with a finger, and the touch test's
// [ESC] label is touched by the recording too.
TEST(RealPanel, ARecordingPlaysWhileTheScriptWaits) {
  const TempFolder dir;
  const CellGeometry g = cells(80, 25);
  EvemuRecording rec(EvemuDevice{"Touch screen", 200, 3900, 200, 3900, true, false});
  double t = 1.0;
  const auto raw = [](double f) { return static_cast<int>(f * 1023 + 0.5); };
  for (int n = 1; n <= 4; ++n) {
    const auto [fx, fy] = target_point(g, n);
    t = rec.touch(t, raw(fx), raw(fy), 0.2, 6, 3) + 0.3;
  }
  const auto [ex, ey] = escape_label(g);
  rec.touch(t + 1.0, raw(ex), raw(ey), 0.2);
  test_support::write_text(dir / "touches.evemu", rec.text());
  const std::string before = rec.text();

  const std::string script = open_page() + start(false) + "wait 5000\nexpect \"CalibrationMode #1\"\n" + leave_program();
  const auto run = run_script(dir, script, {"--panel", "recording=" + (dir / "touches.evemu").string()});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  expect_whole_range(settings(dir).record(4));
  const auto after = test_support::read_file(dir / "touches.evemu");
  EXPECT_EQ(std::string(after.begin(), after.end()), before) << "the recording is only read";
}

// What cannot be played leaves a dead panel: said on stderr, the run goes
// on by keys, Esc leaves, and the file is as it was.
TEST(RealPanel, ARecordingThatIsNotOneLeavesADeadPanel) {
  const TempFolder dir;
  test_support::write_text(dir / "touches.txt", "10 20\n30 40\n");
  const std::string script = "expect \"Save & Exit\"\nkey Esc\nexpect \"Save All Settings To\"\nkey Enter\n";
  const auto run = run_script(dir, script, {"--panel", "recording=" + (dir / "touches.txt").string()});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.err.find("padconf: the recording " + (dir / "touches.txt").string() +
                         " cannot be played: not an evemu recording"),
            std::string::npos)
      << run.err;
  EXPECT_NE(run.err.find("the panel stays dead for this run (Esc leaves)"), std::string::npos) << run.err;
  const auto after = test_support::read_file(dir / "touches.txt");
  EXPECT_EQ(std::string(after.begin(), after.end()), "10 20\n30 40\n");
}

// PADCONF_TEST_MISSING_LIBRARY for the runs of one case, taken back at its end.
class LibrariesMissing {
 public:
  explicit LibrariesMissing(const char* names) { ::setenv("PADCONF_TEST_MISSING_LIBRARY", names, 1); }
  ~LibrariesMissing() { ::unsetenv("PADCONF_TEST_MISSING_LIBRARY"); }
  LibrariesMissing(const LibrariesMissing&) = delete;
  LibrariesMissing& operator=(const LibrariesMissing&) = delete;
};

struct MissingLibrary {
  const char* name;
  const char* library;  // the one not installed
  const char* package;  // the Debian package the message names
  const char* program;
  // The flags after the data folder's, split at spaces: FOLDER stands for
  // the test's folder, which holds the stand-in device `event0` (a
  // recording too).
  const char* args;
  const char* told;  // how the message begins, after the program's name
};

const MissingLibrary kMissingLibraries[] = {
    {"a device without libevdev", "libevdev.so.2", "libevdev2", PADCONF_PROGRAM, "--panel device=FOLDER/event0",
     "cannot read the input device FOLDER/event0: the library libevdev.so.2 does not load"},
    {"a recording without libevemu", "libevemu.so.3", "libevemu3", PADCONF_PROGRAM, "--panel recording=FOLDER/event0",
     "cannot read the recording FOLDER/event0: the library libevemu.so.3 does not load"},
    {"the list without libevdev", "libevdev.so.2", "libevdev2", PADCONF_PROGRAM, "--panel list",
     "--panel list: the library libevdev.so.2 does not load"},
    {"the list of stand-ins without libevemu", "libevemu.so.3", "libevemu3", PADCONF_PROGRAM, "--panel list",
     "--panel list: the library libevemu.so.3 does not load"},
    {"portconf's device without libevdev", "libevdev.so.2", "libevdev2", PORTCONF_PROGRAM,
     "--panel device=FOLDER/event0", "cannot read the input device FOLDER/event0"},
    {"the accuracy tool's recording without libevemu", "libevemu.so.3", "libevemu3", PADCONF_ACCURACY_PROGRAM,
     "--recording FOLDER/event0", "--recording FOLDER/event0: cannot read the recording FOLDER/event0"},
};

std::string with_folder(std::string text, const std::string& folder) {
  for (size_t at; (at = text.find("FOLDER")) != std::string::npos;) text.replace(at, 6, folder);
  return text;
}

// The input libraries are opened only for a real panel: one that is not
// installed refuses that run by name and package, status 2, before the data
// folder is made.
TEST(RealPanel, AnInputLibraryThatDoesNotLoadIsRefusedByNameAndPackage) {
  for (const MissingLibrary& missing : kMissingLibraries) {
    SCOPED_TRACE(missing.name);
    const TempFolder dir;
    test_support::write_text(dir / "event0",
                             EvemuRecording(EvemuDevice{"Touch screen", 0, 4095, 0, 4095, true, false}).text());
    std::vector<std::string> args;
    if (missing.program != std::string(PADCONF_ACCURACY_PROGRAM))
      args = {"--dir", (dir / "data").string(), "--display", "none"};
    std::istringstream flags(with_folder(missing.args, dir.path().string()));
    for (std::string flag; flags >> flag;) args.push_back(flag);
    ::setenv("PADCONF_INPUT_DIR", dir.path().c_str(), 1);
    const LibrariesMissing gone(missing.library);
    const auto run = test_support::run_program(missing.program, args, 20);
    ::unsetenv("PADCONF_INPUT_DIR");
    EXPECT_EQ(run.status, 2) << run.err;
    const std::string name = std::filesystem::path(missing.program).filename().string();
    EXPECT_EQ(run.err.rfind(name + ": " + with_folder(missing.told, dir.path().string()), 0), 0u) << run.err;
    EXPECT_NE(run.err.find(std::string("the Debian package ") + missing.package + " installs it"), std::string::npos)
        << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_FALSE(std::filesystem::exists(dir / "data")) << "nothing made before the refusal";
  }
}

// The simulated panel does without both: a session runs, and says nothing
// of them, with neither installed.
TEST(RealPanel, RunsWithoutARealPanelNeedNeitherInputLibrary) {
  const LibrariesMissing gone("libevdev.so.2,libevemu.so.3");
  const TempFolder dir;
  const auto run = run_script(dir, "expect \"Save & Exit\"\nkey Esc\nexpect \"Save All Settings To\"\nkey Enter\n", {});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
}

}  // namespace
