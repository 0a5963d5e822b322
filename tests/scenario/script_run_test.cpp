// How a headless run under a session script ends: the statuses and messages
// a test harness or provisioning script relies on.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <functional>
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

// A PNG file of the signature and a header chunk only, claiming a picture
// of `width` x `height`: what a reader that believes the header would try to
// make room for.
std::string png_claiming(uint32_t width, uint32_t height) {
  const auto crc = [](const std::string& bytes) {
    uint32_t c = 0xFFFFFFFFu;
    for (unsigned char b : bytes) {
      c ^= b;
      for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
    }
    return c ^ 0xFFFFFFFFu;
  };
  const auto be32 = [](uint32_t v) {
    return std::string{static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
                       static_cast<char>(v)};
  };
  const auto chunk = [&](const std::string& type, const std::string& data) {
    return be32(static_cast<uint32_t>(data.size())) + type + data + be32(crc(type + data));
  };
  // 8-bit RGB, no interlace.
  const std::string header = be32(width) + be32(height) + std::string("\x08\x02\x00\x00\x00", 5);
  const std::string empty_image("\x78\x9c\x03\x00\x00\x00\x00\x01", 8);  // a zlib stream of nothing
  return std::string("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", header) + chunk("IDAT", empty_image) + chunk("IEND", "");
}

// expect-png reads its picture as the script itself is read: a regular file
// only, opened so that nothing blocks, and a picture no screen can be as
// large as is refused before any room is made for it.
TEST(ScriptRun, ExpectPngRefusesWhatIsNoPictureOfAScreenAtOnce) {
  struct Case {
    const char* name;
    std::function<void(const std::filesystem::path&)> make;
    const char* said;
  };
  const Case cases[] = {
      {"a FIFO", [](const std::filesystem::path& f) { ::mkfifo(f.c_str(), 0644); }, "a FIFO, not a regular file"},
      {"a folder", [](const std::filesystem::path& f) { std::filesystem::create_directory(f); },
       "a folder, not a file"},
      {"a header claiming 1000000 x 1000000",
       [](const std::filesystem::path& f) { test_support::write_text(f, png_claiming(1000000, 1000000)); },
       "1000000x1000000, larger than any screen"},
      {"a header claiming 60000 x 60000",
       [](const std::filesystem::path& f) { test_support::write_text(f, png_claiming(60000, 60000)); },
       "60000x60000, larger than any screen"},
      {"a header one line taller than any screen",
       [](const std::filesystem::path& f) { test_support::write_text(f, png_claiming(640, 1025)); },
       "640x1025, larger than any screen"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder dir;
    const std::filesystem::path picture = dir / "picture.png";
    c.make(picture);
    const std::string script = (dir / "session.script").string();
    test_support::write_text(script, padconf_scenario::kMainScreen + "expect-png " + picture.string() + "\n");
    const auto run = test_support::run_program(
        PADCONF_PROGRAM, {"--dir", dir.path().string(), "--script", script, "--timeout", "2000"}, 10);
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_NE(run.err.find("line 2"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find(picture.string()), std::string::npos) << run.err;
    EXPECT_NE(run.err.find(c.said), std::string::npos) << run.err;
  }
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
