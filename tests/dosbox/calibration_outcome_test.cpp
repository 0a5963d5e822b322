// Calibration runs on both sides (both_sides.h): the settings file that a
// calibration driven by touches in DOSBox leaves is the host run's, byte
// for byte, in text mode 03h and in a planar mode, each on its cell screen
// in PADCALIB.EXE. The touches come from
// target_touches (calibration_script.h); the test driver reports them as
// raw samples (8003h) and as the pointer (function 3), as the host's
// simulated driver does.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/dosbox/both_sides.h"
#include "tests/dosbox/calibration_script.h"
#include "tests/support/default_settings.h"

namespace dosbox_test {

namespace {

// From "Save & Exit", Up passes the blank button to "Calibration"; the
// page starts on the row whose record is in force.
const std::string kOpenPage = "expect \"Save & Exit\"\nkey Up\nkey Enter\nexpect \"CalibrationMode #1\"\n";
// "Start" with corner targets.
const std::string kStart = "key Tab\nkey Enter\n";
// Esc ends the touch test; the page comes back; Esc leaves it and the
// menu, whose save pause a key cuts short.
const std::string kLeave =
    "key Esc\nexpect \"CalibrationMode #1\"\nkey Esc\nexpect \"Various Functions\"\nkey Esc\n"
    "expect \"Save All Settings To\"\nkey Enter\n";

// The corner targets of a K x R cell screen: the blocks at the corners.
std::vector<GlassPoint> corner_points(int columns, int rows) {
  return {cell_target_point(0, 0, rows, columns), cell_target_point(0, columns - 2, rows, columns),
          cell_target_point(rows - 2, columns - 2, rows, columns), cell_target_point(rows - 2, 0, rows, columns)};
}

// Feedback Sound (the third entry, by touch) one option down from the
// driver's 2, "OK", then the calibration entry by touch (row 19): the page
// with settings changed before the run, which PADCALIB.EXE must hand back
// whole.
const std::string kChangesThenPage =
    "expect \"Save & Exit\"\ntouch-cell 9 15\nlift\nexpect \" Options \"\nkey Down\nkey Tab\nkey Right\nkey Enter\n"
    "expect \"Various Functions\"\ntouch-cell 19 15\nlift\nexpect \"CalibrationMode #1\"\n";

// Mode 03h: each target touched once its prompt stands (text the key
// feeder can read), held 300 ms.
std::string text_mode_run(const std::string& open_page = kOpenPage) {
  const char* places[] = {"TOP-LEFT", "TOP-RIGHT", "DOWN-RIGHT", "DOWN-LEFT"};
  const std::vector<GlassPoint> points = corner_points(80, 25);
  std::string s = open_page + kStart;
  for (size_t i = 0; i < points.size(); ++i)
    s += std::string("expect \"") + places[i] + "\"\n" + target_touches({points[i]}, 300, 0);
  return s + "expect \"Please touch the screen to test\"\n" + kLeave;
}

// Mode 03h with all four points at the first target's place: the refusal
// of the panel direction over the main screen, which PADCALIB.EXE draws
// from what it was handed (the title line shows beside the dialog), then
// the page back, nothing filed.
std::string refused_direction_run() {
  const char* places[] = {"TOP-LEFT", "TOP-RIGHT", "DOWN-RIGHT", "DOWN-LEFT"};
  const GlassPoint first = corner_points(80, 25)[0];
  std::string s = kOpenPage + kStart;
  for (const char* place : places) s += std::string("expect \"") + place + "\"\n" + target_touches({first}, 300, 0);
  return s + "expect \" [!] Incorrect Panel Direction! (00000000-00000000)\"\nexpect \"DOS Glidex Control Panel\"\n" +
         "wait 2000\nkey Enter\n" + kLeave.substr(kLeave.find("expect"));
}

// Mode 12h (row 14, the second option of the page's second column): the
// graphics screen shows no text to wait for, so waits pace the run, long
// enough for DOSBox to draw each target.
std::string planar_mode_run() {
  return kOpenPage + "touch-cell 7 25\nwait 100\nlift\nexpect \"Mode #12\"\n" + kStart + "wait 2000\n" +
         target_touches(corner_points(80, 30), 500, 1500) + "wait 1000\n" + kLeave;
}

// A row that cannot run: the failure dialog, whose key is taken once its
// beep is over, and the page back as it was.
std::string failed_run(const std::string& choose) {
  return kOpenPage + choose + kStart + "expect \"Fail To Run Calibration\"\nwait 2000\nkey Enter\n" +
         kLeave.substr(kLeave.find("expect"));
}

// The record a run files replaces the defaults' (raw 0, 512 and 1023 at
// the edges and the middle): the row in force, and the low bytes of the
// record's X values, 1, 511 and 1022 on a panel over the whole converter
// range ({offset, value}).
std::vector<std::pair<size_t, unsigned char>> new_record(int row) {
  const size_t at = 12 + static_cast<size_t>(row - 1) * 12;
  return {{9, static_cast<unsigned char>(row)}, {at, 1}, {at + 4, 0xFF}, {at + 8, 0xFE}};
}

// The Feedback Sound setting changed (byte 3, now 3) and row 4's new record.
std::vector<std::pair<size_t, unsigned char>> keeps_changes() {
  std::vector<std::pair<size_t, unsigned char>> bytes = new_record(4);
  bytes.push_back({3, 3});
  return bytes;
}

const std::vector<Session>& calibration_sessions() {
  static const std::vector<Session> all{
      {"calibration_mode_03h", "PADCONF", true, {{"QMPS2.INI", test_support::default_settings()}}, text_mode_run(), false,
       new_record(4)},
      {"calibration_mode_03h_keeps_earlier_changes", "PADCONF", true,
       {{"QMPS2.INI", test_support::default_settings()}}, text_mode_run(kChangesThenPage), false, keeps_changes()},
      {"calibration_mode_03h_refused_direction", "PADCONF", true, {{"QMPS2.INI", test_support::default_settings()}},
       refused_direction_run(), false, {}},
      {"calibration_mode_12h", "PADCONF", true, {{"QMPS2.INI", test_support::default_settings()}}, planar_mode_run(),
       false, new_record(14)},
      // DOSBox's S3 card sets none of the VESA text modes (108h-10Ch: AX=4F02h
      // answers 014Fh), so row 24 (108h) ends as on a host whose card refuses
      // the mode: the failure dialog, nothing filed.
      {"vesa_text_row_the_card_lacks", "PADCONF", true, {{"QMPS2.INI", test_support::default_settings()}},
       failed_run("touch-cell 17 25\nwait 100\nlift\nexpect \"Mode #108\"\n"), false, {{9, 24}}, false,
       {"--vesa-refuse", "108"}},
  };
  return all;
}

class CalibrationOutcome : public BothSidesTest, public ::testing::WithParamInterface<Session> {};

TEST_P(CalibrationOutcome, SavesTheHostsSettingsFile) {
  if (IsSkipped()) return;
  expect_same_outcome(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Calibrations, CalibrationOutcome, ::testing::ValuesIn(calibration_sessions()),
                         [](const ::testing::TestParamInfo<Session>& case_info) {
                           return std::string(case_info.param.name);
                         });

// Without PADCALIB.EXE a standard VGA row cannot run either (DOS alone: on
// the host the screens are part of the program): the failure dialog, which
// the key feeder waits for, and the settings saved as they came but for the
// row chosen, 14 (mode 12h).
class WithoutCalibrationProgram : public DosboxTest {};

TEST_F(WithoutCalibrationProgram, AVgaRowFailsAndFilesNothing) {
  if (IsSkipped()) return;
  for (const char* exe : {"PADCONF.EXE", "TOUCHDRV.EXE", "KEYFEED.EXE"}) ASSERT_TRUE(put_program(exe));
  put_file("QMPS2.INI", test_support::default_settings());
  const DosboxRun dos = run(padconf_with_keys(failed_run("touch-cell 7 25\nwait 100\nlift\nexpect \"Mode #12\"\n")));
  note_time("vga_row_without_calibration_program", dos);
  ASSERT_TRUE(dos.finished) << "DOSBox did not finish the session\n" << dos.log;
  EXPECT_EQ(read_d("STATUS.TXT"), "0\r\n");
  Bytes expected = test_support::default_settings();
  expected[9] = 14;
  EXPECT_EQ(test_support::read_file(drive_c() / "QMPS2.INI"), expected);
}

}  // namespace

}  // namespace dosbox_test
