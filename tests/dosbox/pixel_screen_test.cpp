// The calibration screens run in a program of their own under DOS,
// PADCALIB.EXE, which PADCONF starts (for the pixel screen of the VESA
// graphics modes with the mode set) and which works on PADCONF's variables
// by far address: on the host it is a call like any other. A calibration on a VESA graphics row, made with
// touches through TOUCHDRV, must end as the host's run does, in every
// layout of the screen DOSBox's card can show and through a replacement
// mode, and PADCONF's variables must come back whole (settings changed
// before the run are saved at the end). Without PADCALIB.EXE the run ends
// as on a host whose card refuses the mode. DOS-only checks: PADCALIB
// refuses to run by hand, a status that ends the program there ends
// PADCONF as well, and PADCONF refuses a damaged PADCALIB.EXE, another
// program in its place or a PADCALIB.EXE of another build, and names it.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "tests/dosbox/both_sides.h"
#include "tests/dosbox/pixel_keys.h"
#include "tests/dosbox/stand_in_programs.h"
#include "tests/support/default_settings.h"

namespace dosbox_test {

namespace {

constexpr size_t kFeedback = 3, kRowInForce = 9, kCalibrationMode = 11;

// Row 17, mode 101h (640 x 480, 256 colours).
const std::string kChooseRow17 = choose_row(17, "101");
// The failure dialog of a row that cannot run; a key closes it once its
// beep is over (the dialog drops keys typed before), and the page comes
// back.
const std::string kFailure = "expect \"Fail To Run Calibration\"\nwait 2000\nkey Enter\n";

// The record a run files replaces the defaults' (raw 0, 512 and 1023 at
// the edges and the middle): the row in force, and the low bytes of the
// record's X values at the left edge, the middle and the right edge as the
// touches at the target centres give them, 2, 511 and 1021 on the screens
// 320 and 640 pixels across, 1, 511 and 1022 on the wider ones
// ({offset, value}).
std::vector<std::pair<size_t, unsigned char>> new_record(const PixelRow& r) {
  const size_t at = 12 + static_cast<size_t>(r.row - 1) * 12;
  const bool narrow = r.shown.width <= 640;
  return {{kRowInForce, static_cast<unsigned char>(r.row)},
          {at, narrow ? 2 : 1},
          {at + 4, 0xFF},
          {at + 8, narrow ? 0xFD : 0xFE}};
}

// A replaced row's run files its record under the chosen row alone: the
// record of the row it was shown in keeps the defaults' X values.
std::vector<std::pair<size_t, unsigned char>> new_record(const PixelRow& r, int shown_row) {
  std::vector<std::pair<size_t, unsigned char>> bytes = new_record(r);
  const size_t at = 12 + static_cast<size_t>(shown_row - 1) * 12;
  for (const auto& b : std::vector<std::pair<size_t, unsigned char>>{{at, 0}, {at + 1, 0}, {at + 4, 0}, {at + 5, 2},
                                                                      {at + 8, 0xFF}, {at + 9, 3}})
    bytes.push_back(b);
  return bytes;
}

// Row 17 is 101h itself; rows 34 (112h, 16M colours) and 32 (110h, 32K)
// are shown in 101h, row 18 (102h, 16 colours) in 103h, row 29 (10Dh,
// 320 x 200 32K) in 13h; row 23 is 107h itself (DOSBox's S3 card has 2 MB,
// enough for 1280 x 1024 in 256 colours).
const PixelRow kRow17{17, "101", {640, 480}}, kRow34{34, "112", {640, 480}}, kRow32{32, "110", {640, 480}},
    kRow18{18, "102", {800, 600}}, kRow29{29, "10D", {320, 200}}, kRow23{23, "107", {1280, 1024}};

// Feedback Sound (the third entry) one option down from the driver's 2,
// "OK"; then the calibration mode switched to side targets on the page
// (the second command), before "Start" on row 17 (Left back to it).
std::string changes_then_calibration() {
  return "expect \"Save & Exit\"\ntouch-cell 9 15\nlift\nexpect \" Options \"\nkey Down\nkey Tab\nkey Right\nkey Enter\n"
         "expect \"Various Functions\"\n" +
         kOpenPage.substr(kOpenPage.find("touch-cell")) + kChooseRow17 + kToCommands +
         "key Right\nkey Enter\nexpect \"CalibrationMode #2\"\nkey Left\n" + pixel_calibration(kRow17, true, TestEnd::kEscKey) +
         page_and_leave(2);
}

// The earlier changes, and the new record of row 17.
std::vector<std::pair<size_t, unsigned char>> keeps_changes() {
  std::vector<std::pair<size_t, unsigned char>> bytes{{kFeedback, 3}, {kCalibrationMode, 1}};
  for (const auto& b : new_record(kRow17)) bytes.push_back(b);
  return bytes;
}

// The glyph files beside the settings file, in the folder PADCONF runs in,
// as the distribution asks: the screen's texts are drawn on both sides.
std::vector<StartFile> with_fonts(std::vector<StartFile> files) {
  for (const char* name : {"QMV_FONT.15E", "QMV_FONT.24E", "QMV_FONT.48E"})
    files.push_back({name, test_support::read_file(std::filesystem::path(PADCONF_FONT_DIR) / name)});
  return files;
}

// The host's card with the video memory of DOSBox's S3 card (2 MB).
Session pixel_session(const char* name, const std::string& keys, std::vector<std::pair<size_t, unsigned char>> changed) {
  return Session{name,  "PADCONF", true, with_fonts({{"QMPS2.INI", test_support::default_settings()}}), keys, false,
                 std::move(changed), false, {"--video-memory", "2048"}};
}

const std::vector<Session>& pixel_sessions() {
  static const std::vector<Session> all{
      pixel_session("vesa_row_calibration", calibration_session(kRow17, TestEnd::kEscKey), new_record(kRow17)),
      pixel_session("vesa_row_ended_on_the_label", calibration_session(kRow17, TestEnd::kEscLabel), new_record(kRow17)),
      pixel_session("vesa_replaced_row_calibration", calibration_session(kRow34, TestEnd::kEscLabel),
                    new_record(kRow34, 17)),
      pixel_session("vesa_32k_row_calibration", calibration_session(kRow32, TestEnd::kEscKey), new_record(kRow32, 17)),
      pixel_session("vesa_320x200_row_calibration", calibration_session(kRow29, TestEnd::kEscLabel),
                    new_record(kRow29, 15)),
      pixel_session("vesa_16_colour_row_calibration", calibration_session(kRow18, TestEnd::kEscLabel),
                    new_record(kRow18, 19)),
      pixel_session("vesa_1280x1024_row_calibration", calibration_session(kRow23, TestEnd::kEscKey), new_record(kRow23)),
      pixel_session("vesa_row_keeps_earlier_changes", changes_then_calibration(), keeps_changes()),
      // Without PADCALIB.EXE the screen cannot run: the failure dialog, and
      // nothing filed.
      Session{"vesa_row_start_without_calibration_program", "PADCONF", true, {{"QMPS2.INI", test_support::default_settings()}},
              kOpenPage + kChooseRow17 + kToCommands + kStart + kFailure + page_and_leave(1), false,
              {{kRowInForce, 17}}, true, {"--vesa-refuse", "101"}},
  };
  return all;
}

class PixelScreenOutcome : public BothSidesTest, public ::testing::WithParamInterface<Session> {};

TEST_P(PixelScreenOutcome, AsTheHostBuild) {
  if (IsSkipped()) return;
  expect_same_outcome(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Sessions, PixelScreenOutcome, ::testing::ValuesIn(pixel_sessions()),
                         [](const ::testing::TestParamInfo<Session>& case_info) {
                           return std::string(case_info.param.name);
                         });

// The layout word of the PADCALIB.EXE built with this PADCONF.EXE.
uint16_t build_layout() {
  const std::optional<uint16_t> word =
      layout_word(test_support::read_file(std::filesystem::path(PADCONF_DOS_DIR) / "PADCALIB.EXE"));
  EXPECT_TRUE(word) << "PADCALIB.EXE carries no layout mark";
  return word.value_or(0);
}

// A program in PADCALIB.EXE's place, of this build by its layout mark, that
// marks the hand-over record as PADCALIB does and ends with `status`.
Bytes ending_with(unsigned char status) { return marking_stand_in(status, build_layout()); }

// How a session ended, as the batch file wrote it: PADCONF's exit status
// and the count of VESA mode sets made while it ran.
struct SessionEnd {
  std::string status, vesa_mode_sets;
};

class CalibrationProgramUnderDos : public DosboxTest {
 protected:
  // PADCONF under DOSBox with `stand_in` as PADCALIB.EXE and `keys` fed.
  SessionEnd run_padconf(const Bytes& stand_in, const std::string& keys) {
    for (const char* exe : {"PADCONF.EXE", "TOUCHDRV.EXE", "KEYFEED.EXE"}) EXPECT_TRUE(put_program(exe));
    test_support::write_file(drive_d() / "PADCALIB.EXE", stand_in);
    test_support::write_file(drive_d() / "VESACNT.EXE", vesa_mode_counter());
    test_support::write_file(drive_d() / "VESASETS.EXE", vesa_mode_count());
    put_file("QMPS2.INI", test_support::default_settings());
    std::vector<std::string> commands{"D:\\VESACNT.EXE"};
    for (const std::string& line : padconf_with_keys(keys)) commands.push_back(line);
    commands.push_back("D:\\VESASETS.EXE");
    for (const std::string& line : status_lines("D:\\VESASETS.TXT")) commands.push_back(line);
    const DosboxRun dos = run(commands);
    note_time(::testing::UnitTest::GetInstance()->current_test_info()->name(), dos);
    EXPECT_TRUE(dos.finished) << "DOSBox did not finish the session\n" << dos.log;
    return {read_d("STATUS.TXT"), read_d("VESASETS.TXT")};
  }
};

// The fatal error path there (status 254, its screen shown) ends PADCONF at
// once with the same status: nothing saved, the settings file as it was.
TEST_F(CalibrationProgramUnderDos, ItsFatalEndEndsPadconf) {
  if (IsSkipped()) return;
  EXPECT_EQ(run_padconf(ending_with(254), kOpenPage + kChooseRow17 + kToCommands + kStart).status, "254\r\n");
  EXPECT_EQ(test_support::read_file(drive_c() / "QMPS2.INI"), test_support::default_settings());
}

// Status 200 is a run that came back: no failure dialog, the page at once
// (the first key after it leaves the page, or the dialog would take it and
// the session would never end). Row 17's mode was set for it, once.
TEST_F(CalibrationProgramUnderDos, ARunThatCameBackIsNoFailure) {
  if (IsSkipped()) return;
  const std::string keys = kOpenPage + kChooseRow17 + kToCommands + kStart +
                           "wait 1500\nexpect \"CalibrationMode #1\"\nkey Esc\nexpect \"Various Functions\"\nkey Esc\n"
                           "expect \"Save All Settings To\"\nkey Enter\n";
  const SessionEnd end = run_padconf(ending_with(200), keys);
  EXPECT_EQ(end.status, "0\r\n");
  EXPECT_EQ(end.vesa_mode_sets, "1\r\n");
  const Bytes saved = test_support::read_file(drive_c() / "QMPS2.INI");
  ASSERT_GT(saved.size(), kRowInForce);
  EXPECT_EQ(saved[kRowInForce], 17);
}

// A PADCALIB.EXE that is damaged (DOS would start it and the PC would hang
// in it), another program in its place, or a PADCALIB.EXE of another build
// (PADOTHER.EXE, whose layout mark and record check carry another word) is
// a screen that cannot run: PADCONF refuses the file before it sets row
// 17's VESA mode (the page's text screen stays until the failure dialog:
// no mode set at all), shows the failure dialog and goes on, the settings
// changed before are saved at the end, and the end of the program names the
// file and what is wrong with it (what was said at the time, on the output,
// the dialog's screen hides). A program that carries this build's mark but
// ends without marking the hand-over record is found out only after its
// run, with the mode set for it.
TEST_F(CalibrationProgramUnderDos, RefusesADamagedForeignOrOtherBuildsProgram) {
  if (IsSkipped()) return;
  const Bytes real = test_support::read_file(std::filesystem::path(PADCONF_DOS_DIR) / "PADCALIB.EXE");
  const Bytes other_build = test_support::read_file(std::filesystem::path(PADCONF_DOS_DIR) / "PADOTHER.EXE");
  ASSERT_GT(real.size(), 1000u);
  ASSERT_GT(other_build.size(), 1000u);
  ASSERT_TRUE(layout_word(other_build));
  ASSERT_NE(layout_word(other_build), layout_word(real));
  Bytes cut(real.begin(), real.begin() + 1000);
  Bytes random_body = real;
  std::mt19937 random(10);
  for (size_t i = 32; i < random_body.size(); ++i) random_body[i] = static_cast<unsigned char>(random());
  const std::string damaged =
      "PADCALIB.EXE is damaged (cut short or changed): copy it again from the distribution.\r\n";
  const std::string unmarked =
      "PADCALIB.EXE is not the calibration program of this PADCONF.EXE: copy both from the same distribution.\r\n";
  const std::string foreign =
      "PADCALIB.EXE ended without running the calibration: it is not the one of this PADCONF.EXE. "
      "Copy both from the same distribution.\r\n";
  const std::string other =
      "PADCALIB.EXE and PADCONF.EXE come from different builds: copy both from the same distribution.\r\n";
  const std::string named = "\r\nThe calibration did not run: D:\\PADCALIB.EXE";
  const std::string damaged_note = named + " is damaged. Copy it again from the distribution.\r\n";
  const std::string foreign_note =
      named + " is not the calibration program of this PADCONF.EXE. Copy both from the same distribution.\r\n";
  const std::string other_note =
      named + " comes from another build than this PADCONF.EXE. Copy both from the same distribution.\r\n";
  const struct {
    const char* name;
    Bytes program;
    const std::string& message;
    const std::string& note;
    const char* vesa_mode_sets;
  } cases[] = {
      {"cut to 1,000 bytes", cut, damaged, damaged_note, "0\r\n"},
      {"random bytes after its header", random_body, damaged, damaged_note, "0\r\n"},
      {"a .COM image that ends with status 0", {0xB8, 0x00, 0x4C, 0xCD, 0x21}, damaged, damaged_note, "0\r\n"},
      {"a sound program without a layout mark", foreign_stand_in(200), unmarked, foreign_note, "0\r\n"},
      {"PADCALIB.EXE of another build", other_build, other, other_note, "0\r\n"},
      {"this build's mark, ends with status 0", foreign_stand_in(0, build_layout()), foreign, foreign_note, "1\r\n"},
      {"this build's mark, ends with status 200", foreign_stand_in(200, build_layout()), foreign, foreign_note,
       "1\r\n"},
  };
  // Feedback Sound one option down from the driver's 2, then Start on row 17.
  const std::string keys =
      "expect \"Save & Exit\"\ntouch-cell 9 15\nlift\nexpect \" Options \"\nkey Down\nkey Tab\nkey Right\nkey Enter\n"
      "expect \"Various Functions\"\n" +
      kOpenPage.substr(kOpenPage.find("touch-cell")) + kChooseRow17 + kToCommands + kStart + kFailure +
      page_and_leave(1);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const SessionEnd end = run_padconf(c.program, keys);
    EXPECT_EQ(end.status, "0\r\n");
    EXPECT_EQ(end.vesa_mode_sets, c.vesa_mode_sets);
    const std::string out = read_d("OUT.TXT");
    EXPECT_NE(out.find(c.message), std::string::npos) << out;
    // Last, below the console messages of the end.
    ASSERT_GE(out.size(), c.note.size());
    EXPECT_EQ(out.substr(out.size() - c.note.size()), c.note) << out;
    EXPECT_LT(out.find("Save All Settings To"), out.size() - c.note.size()) << out;
    const Bytes saved = test_support::read_file(drive_c() / "QMPS2.INI");
    ASSERT_GT(saved.size(), kRowInForce);
    EXPECT_EQ(saved[kFeedback], 3);
    EXPECT_EQ(saved[kRowInForce], 17);
  }
}

// By hand, or with an address that holds no hand-over: a message, status
// 202, and nothing run.
TEST_F(CalibrationProgramUnderDos, RefusesToRunByHand) {
  if (IsSkipped()) return;
  ASSERT_TRUE(put_program("PADCALIB.EXE"));
  const std::vector<std::string> tails{"", " 0000:0000", " hello"};
  std::vector<std::string> commands;
  for (size_t i = 0; i < tails.size(); ++i) {
    const std::string n = std::to_string(i), tail = tails[i];
    commands.push_back(std::string("D:\\PADCALIB.EXE") + tail + " > D:\\OUT" + n + ".TXT");
    for (const std::string& line : status_lines("D:\\STATUS" + n + ".TXT")) commands.push_back(line);
  }
  const DosboxRun dos = run(commands);
  ASSERT_TRUE(dos.finished) << dos.log;
  const std::string message =
      "PADCALIB.EXE holds the calibration screens of PADCONF.EXE and runs only when PADCONF starts it.\r\n";
  for (const char* n : {"0", "1", "2"}) {
    EXPECT_EQ(read_d(std::string("OUT") + n + ".TXT"), message) << n;
    EXPECT_EQ(read_d(std::string("STATUS") + n + ".TXT"), "202\r\n") << n;
  }
}

}  // namespace

}  // namespace dosbox_test
