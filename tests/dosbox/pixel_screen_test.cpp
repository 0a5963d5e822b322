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
// Row `row` of the page by touch, 12 options to a column of 15 cells, and
// its description on show ("Mode #" and the mode number).
std::string choose_row(int row, const std::string& mode) {
  const int cell_row = 6 + (row - 1) % 12, cell_column = 10 + 15 * ((row - 1) / 12);
  return "touch-cell " + std::to_string(cell_row) + " " + std::to_string(cell_column) + "\nwait 100\nlift\nexpect \"Mode #" +
         mode + "\"\n";
}
// Row 17, mode 101h (640 x 480, 256 colours).
const std::string kChooseRow17 = choose_row(17, "101");
// From the options to the command row, on "Start".
const std::string kToCommands = "key Tab\n";
// "Start", and the touches of the run: a pixel calibration's, made with
// target_touches at pixel_target_point (calibration_script.h) through
// TOUCHDRV; none while the screen cannot run.
std::string start(const std::string& touches = "") { return "key Enter\n" + touches; }
// The failure dialog of a row that cannot run; a key closes it once its
// beep is over (the dialog drops keys typed before), and the page comes
// back; Esc leaves it and the menu, whose save pause a key cuts short.
std::string failure_and_leave(int calibration_mode) {
  const std::string page = "expect \"CalibrationMode #" + std::to_string(calibration_mode) + "\"\n";
  return "expect \"Fail To Run Calibration\"\nwait 2000\nkey Enter\n" + page +
         "key Esc\nexpect \"Various Functions\"\nkey Esc\nexpect \"Save All Settings To\"\nkey Enter\n";
}

// Feedback Sound (the third entry) one option down from the driver's 2,
// "OK"; then the calibration mode switched to side targets on the page
// (the second command), before "Start" on row 17 (Left back to it).
std::string changes_then_start() {
  return "expect \"Save & Exit\"\ntouch-cell 9 15\nlift\nexpect \" Options \"\nkey Down\nkey Tab\nkey Right\nkey Enter\n"
         "expect \"Various Functions\"\n" +
         kOpenPage.substr(kOpenPage.find("touch-cell")) + kChooseRow17 +
         kToCommands + "key Right\nkey Enter\nexpect \"CalibrationMode #2\"\nkey Left\n" + start() + failure_and_leave(2);
}

const std::vector<Session>& pixel_sessions() {
  static const std::vector<Session> all{
      {"vesa_row_start", "PADCONF", true, {{"QMPS2.INI", test_support::default_settings()}},
       kOpenPage + kChooseRow17 + kToCommands + start() + failure_and_leave(1), false, {{kRowInForce, 17}}},
      {"vesa_row_start_without_pixel_program", "PADCONF", true, {{"QMPS2.INI", test_support::default_settings()}},
       kOpenPage + kChooseRow17 + kToCommands + start() + failure_and_leave(1), false, {{kRowInForce, 17}}, true},
      // The other depths the pixel screen is started with: 16 colours (row 18,
      // mode 102h) and 32K (row 32, mode 110h).
      {"vesa_16_colour_row_start", "PADCONF", true, {{"QMPS2.INI", test_support::default_settings()}},
       kOpenPage + choose_row(18, "102") + kToCommands + start() + failure_and_leave(1), false, {{kRowInForce, 18}}},
      {"vesa_32k_row_start", "PADCONF", true, {{"QMPS2.INI", test_support::default_settings()}},
       kOpenPage + choose_row(32, "110") + kToCommands + start() + failure_and_leave(1), false, {{kRowInForce, 32}}},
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

// A program in PADPIXEL.EXE's place that only ends, with `status`: a .COM
// image (DOS goes by the file's first bytes, not its name), MOV AX,4Cxxh
// and INT 21h.
Bytes ending_with(unsigned char status) { return {0xB8, status, 0x4C, 0xCD, 0x21}; }

class PixelProgramUnderDos : public DosboxTest {
 protected:
  // PADCONF under DOSBox with `stand_in` as PADPIXEL.EXE and `keys` fed;
  // the exit status as the batch file wrote it.
  std::string run_padconf(const Bytes& stand_in, const std::string& keys) {
    for (const char* exe : {"PADCONF.EXE", "TOUCHDRV.EXE", "KEYFEED.EXE"}) EXPECT_TRUE(put_program(exe));
    test_support::write_file(drive_d() / "PADPIXEL.EXE", stand_in);
    put_file("QMPS2.INI", test_support::default_settings());
    test_support::write_text(drive_d() / "KEYS.TXT", keys);
    std::vector<std::string> commands{"D:\\TOUCHDRV > NUL", "D:\\KEYFEED D:\\KEYS.TXT > D:\\KEYFEED.TXT",
                                      "D:\\PADCONF.EXE > D:\\OUT.TXT"};
    for (const std::string& line : status_lines("D:\\STATUS.TXT")) commands.push_back(line);
    const DosboxRun dos = run(commands);
    note_time(::testing::UnitTest::GetInstance()->current_test_info()->name(), dos);
    EXPECT_TRUE(dos.finished) << "DOSBox did not finish the session\n" << dos.log;
    return read_d("STATUS.TXT");
  }
};

// The fatal error path there (status 254, its screen shown) ends PADCONF at
// once with the same status: nothing saved, the settings file as it was.
TEST_F(PixelProgramUnderDos, ItsFatalEndEndsPadconf) {
  if (IsSkipped()) return;
  EXPECT_EQ(run_padconf(ending_with(254), kOpenPage + kChooseRow17 + kToCommands + start()), "254\r\n");
  EXPECT_EQ(test_support::read_file(drive_c() / "QMPS2.INI"), test_support::default_settings());
}

// Status 200 is a run that came back: no failure dialog, the page at once
// (the first key after it leaves the page, or the dialog would take it and
// the session would never end).
TEST_F(PixelProgramUnderDos, ARunThatCameBackIsNoFailure) {
  if (IsSkipped()) return;
  const std::string keys = kOpenPage + kChooseRow17 + kToCommands + start() +
                           "wait 1500\nexpect \"CalibrationMode #1\"\nkey Esc\nexpect \"Various Functions\"\nkey Esc\n"
                           "expect \"Save All Settings To\"\nkey Enter\n";
  EXPECT_EQ(run_padconf(ending_with(200), keys), "0\r\n");
  const Bytes saved = test_support::read_file(drive_c() / "QMPS2.INI");
  ASSERT_GT(saved.size(), kRowInForce);
  EXPECT_EQ(saved[kRowInForce], 17);
}

// By hand, or with an address that holds no hand-over: a message, status
// 202, and nothing run.
TEST_F(PixelProgramUnderDos, RefusesToRunByHand) {
  if (IsSkipped()) return;
  ASSERT_TRUE(put_program("PADPIXEL.EXE"));
  const std::vector<std::string> tails{"", " 0000:0000", " hello"};
  std::vector<std::string> commands;
  for (size_t i = 0; i < tails.size(); ++i) {
    const std::string n = std::to_string(i), tail = tails[i];
    commands.push_back(std::string("D:\\PADPIXEL.EXE") + tail + " > D:\\OUT" + n + ".TXT");
    for (const std::string& line : status_lines("D:\\STATUS" + n + ".TXT")) commands.push_back(line);
  }
  const DosboxRun dos = run(commands);
  ASSERT_TRUE(dos.finished) << dos.log;
  const std::string message =
      "PADPIXEL.EXE is the pixel calibration screen of PADCONF.EXE and runs only when PADCONF starts it.\r\n";
  for (const char* n : {"0", "1", "2"}) {
    EXPECT_EQ(read_d(std::string("OUT") + n + ".TXT"), message) << n;
    EXPECT_EQ(read_d(std::string("STATUS") + n + ".TXT"), "202\r\n") << n;
  }
}

}  // namespace

}  // namespace dosbox_test
