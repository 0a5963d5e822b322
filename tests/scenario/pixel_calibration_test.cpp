// Whole calibrations on the pixel screen under session scripts: every
// layout, the rows calibrated in a replacement mode and filed late, the
// ways the touch test and a run end, a refused replacement mode, and glyph
// files missing or cut short.
#include <gtest/gtest.h>

#include <string>

#include "tests/scenario/pixel_session.h"

namespace {

using namespace pixel_test;
using calibration_test::choose_row;
using calibration_test::choose_row_by_keys;
using calibration_test::expect_whole_range;
using calibration_test::leave_program;
using calibration_test::open_page;
using calibration_test::Record;
using calibration_test::start;
using calibration_test::tap;
using test_support::TempFolder;

constexpr Record kFreshRecord{0, 0, 512, 512, 1023, 1023};

// Strokes of the glyph files the build makes, at 640 x 480: in the "C" of
// "CALIBRATION" (ASC24 at 248, 100) and the "P" of the help (ASC15 at 192, 400).
constexpr int kHeadingStrokeX = 251, kHeadingStrokeY = 104;
constexpr int kHelpStrokeX = 192, kHelpStrokeY = 402;

std::string expect_pixel(int x, int y, const char* colour) {
  return "expect-pixel " + std::to_string(x) + " " + std::to_string(y) + " " + colour + "\n";
}

// From the page to the touch test of a run with all four targets taken.
std::string calibrate(int row, const PixelGeometry& g, bool side) {
  return open_page() + choose_row_by_keys(row) + start(side) + "wait 300\n" + touch_targets(g, side) + "wait 200\n" +
         before_the_test(g);
}

struct PixelRow {
  const char* name;
  int row, shown;  // the row chosen and the row whose mode shows the targets
  PixelGeometry geometry;
  bool side;
  const char* panel;  // the panel's mounting
};

void PrintTo(const PixelRow& p, std::ostream* os) { *os << p.name; }

class PixelRows : public ::testing::TestWithParam<PixelRow> {};

// Touching "[ESC]" ends the test only where the pointer, moved by the
// calibration just made, lands under the finger: with the panel mounted
// otherwise than the driver's old calibration has it, an old one would not.
TEST_P(PixelRows, FileTheRecordUnderTheChosenRowAndTheTestEndsOnTheLabel) {
  const PixelRow& p = GetParam();
  TempFolder dir;
  SessionSetup setup;
  std::string error;
  setup.panel = *host::touch::parse_panel_options(p.panel, error);
  const auto [ex, ey] = escape_label(p.geometry);
  const SessionResult r = run_session(dir,
                                      calibrate(p.row, p.geometry, p.side) + "expect-pixel 0 0 FFFFFF\n" +
                                          tap(ex, ey) + "expect \"CalibrationMode #\"\n" + leave_program(),
                                      setup);
  ASSERT_EQ(r.status, 0) << r.diagnostics;
  EXPECT_EQ(r.settings.byte(9), p.row);
  EXPECT_EQ(r.settings.byte(10), setup.panel.direction_code());
  EXPECT_EQ(r.settings.byte(11), p.side ? 1 : 0);
  expect_whole_range(r.settings.record(p.row));
  if (p.shown != p.row) {
    EXPECT_EQ(r.settings.record(p.shown), kFreshRecord);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, PixelRows,
    ::testing::Values(PixelRow{"r16_640x400", 16, 16, {640, 400}, false, ""},
                      PixelRow{"r17_640x480", 17, 17, {640, 480}, false, "swap"},
                      PixelRow{"r19_800x600_side", 19, 19, {800, 600}, true, "mirror-x"},
                      PixelRow{"r21_1024x768", 21, 21, {1024, 768}, false, "mirror-y"},
                      PixelRow{"r23_1280x1024", 23, 23, {1280, 1024}, false, "swap,mirror-x"},
                      PixelRow{"r22_16_colours_in_107h", 22, 23, {1280, 1024}, false, ""},
                      PixelRow{"r29_32K_in_13h", 29, 15, {320, 200}, false, "mirror-x,mirror-y"},
                      PixelRow{"r31_16M_in_13h_side", 31, 15, {320, 200}, true, "swap"},
                      PixelRow{"r34_16M_in_101h", 34, 17, {640, 480}, false, "mirror-x"},
                      PixelRow{"r40_16M_in_105h_side", 40, 21, {1024, 768}, true, ""}),
    [](const ::testing::TestParamInfo<PixelRow>& case_info) { return std::string(case_info.param.name); });

// A replaced row: the run's values reach the driver under the replacement
// row for the test, then under the chosen row, and the replacement row gets
// its own filed values back.
TEST(PixelReplacedRow, IsFiledAfterTheTestAndTheReplacementRowSentBack) {
  const PixelGeometry g{640, 480};
  TempFolder dir;
  const SessionResult r =
      run_session(dir, calibrate(34, g, false) + "key Esc\nexpect \"CalibrationMode #\"\n" + leave_program());
  ASSERT_EQ(r.status, 0) << r.diagnostics;
  ASSERT_EQ(r.sent.size(), 13u);
  const Command x = r.sent[2], y = r.sent[3];
  EXPECT_EQ(r.sent[0], (Command{7, 34, 0, 0}));  // the page closed
  EXPECT_EQ(r.sent[1], (Command{7, 17, 0, 0}));  // the replacement row in force
  EXPECT_EQ(x.code, 11);
  EXPECT_EQ(y.code, 12);
  EXPECT_EQ(r.sent[4], (Command{10, 0, 0, 0}));
  EXPECT_EQ(r.sent[5], (Command{9, 17, 0, 0}));
  EXPECT_EQ(r.sent[6], (Command{7, 34, 0, 0}));  // after the test
  EXPECT_EQ(r.sent[7], x);
  EXPECT_EQ(r.sent[8], y);
  EXPECT_EQ(r.sent[9], (Command{7, 17, 0, 0}));
  EXPECT_EQ(r.sent[10], (Command{11, 0, 512, 1023}));
  EXPECT_EQ(r.sent[11], (Command{12, 0, 512, 1023}));
  EXPECT_EQ(r.sent[12], (Command{7, 34, 0, 0}));  // the page closed again
  EXPECT_EQ(r.settings.byte(9), 34);
  const Record filed = r.settings.record(34);
  EXPECT_EQ(filed.x1, x.v1);
  EXPECT_EQ(filed.x2, x.v2);
  EXPECT_EQ(filed.y3, y.v3);
  EXPECT_EQ(r.settings.record(17), kFreshRecord);
}

// Esc at a target, or four points that fit no mounting, end the run before
// anything is sent: nothing is filed, under the replacement row or the
// chosen one, and the driver hears only which row is in force.
TEST(PixelReplacedRow, AnEarlyEndFilesNothing) {
  const PixelGeometry g{640, 480};
  const auto [fx, fy] = glass(g, 8, 16);
  std::string same_place;
  for (int i = 0; i < 4; ++i) same_place += tap(0.1, 0.1);
  same_place += "expect \" [!] Incorrect Panel Direction! (00000000-00000000)\"\nkey Enter\n";
  const std::string endings[] = {"wait 100\nkey Esc\n", tap(fx, fy) + "wait 100\nkey Esc\n", same_place};
  for (const std::string& ending : endings) {
    TempFolder dir;
    const SessionResult r = run_session(dir, open_page() + choose_row(34) + start(false) + "wait 300\n" + ending +
                                                 "expect \"CalibrationMode #\"\n" + leave_program());
    ASSERT_EQ(r.status, 0) << r.diagnostics;
    EXPECT_EQ(r.sent, (std::vector<Command>{{7, 34, 0, 0}, {7, 17, 0, 0}, {7, 34, 0, 0}}));
    EXPECT_EQ(r.settings.record(34), kFreshRecord);
    EXPECT_EQ(r.settings.record(17), kFreshRecord);
  }
}

// A VESA BIOS that offers the chosen mode but not the one it is calibrated
// in: the failure dialog names the replacement mode, and nothing is sent
// besides the row in force.
TEST(PixelReplacedRow, ARefusedReplacementModeShowsTheFailureDialog) {
  TempFolder dir;
  SessionSetup setup;
  for (uint16_t mode = 0x100; mode <= 0x11B; ++mode)
    if (mode != 0x101) setup.vesa_modes.push_back(mode);
  const SessionResult r = run_session(dir,
                                      open_page() + choose_row(34) + start(false) +
                                          "expect \" [!] Fail To Run Calibration\"\n"
                                          "expect \" VESA BIOS Extension Mode #101 Graph 640x480 256 color \"\n"
                                          "key Enter\nexpect \"CalibrationMode #\"\n" + leave_program(),
                                      setup);
  ASSERT_EQ(r.status, 0) << r.diagnostics;
  EXPECT_EQ(r.sent, (std::vector<Command>{{7, 34, 0, 0}, {7, 34, 0, 0}}));
  EXPECT_EQ(r.settings.byte(9), 34);
}

// The ways out of the touch test, and one that is not.
TEST(PixelTouchTest, EndsByEscOnTheLabelOrAnywhereAndNotBySlidingOff) {
  const PixelGeometry g{800, 600};
  const auto [ex, ey] = escape_label(g);
  std::ostringstream held, slide;
  held << "touch " << ex << ' ' << ey << "\nwait 100\nkey Esc\nwait 100\nlift\n";
  slide << "touch " << ex << ' ' << ey << "\nwait 100\ntouch 0.5 0.5\nwait 100\nlift\nwait 100\n"
        << expect_pixel(341, 480, "0000A1")  // the label back at rest: "E" in dark blue
        << expect_pixel(328, 476, "00A1A1") << "expect-pixel 0 0 FFFFFF\n" << tap(ex, ey);
  const std::string endings[] = {"key Esc\n", held.str(), slide.str()};
  for (const std::string& ending : endings) {
    SCOPED_TRACE(ending);
    TempFolder dir;
    const SessionResult r =
        run_session(dir, calibrate(19, g, false) + ending + "expect \"CalibrationMode #\"\n" + leave_program());
    ASSERT_EQ(r.status, 0) << r.diagnostics;
    expect_whole_range(r.settings.record(19));
  }
}

// A pressed label is black on yellow; the 13h layout shows "<ESC>" at rest
// and waits for a key on the console first.
TEST(PixelTouchTest, TheLabelShowsItsPressAndTheSmallLayoutWaitsForAKey) {
  const PixelGeometry g{320, 200};
  const auto [ex, ey] = escape_label(g);
  std::ostringstream s;
  s << open_page() << choose_row(30) << start(false) << "wait 300\n" << touch_targets(g, false) << "wait 200\n"
    << "expect \"xxxxxxxxxx\"\nexpect-at 23 2 \"Press any key to continue...\"\n"
    << expect_pixel(117, 155, "0000A1")  // "<" at rest
    << "key a\nexpect-at 23 30 \"a\"\n"
    << "touch " << ex << ' ' << ey << "\nwait 100\n"
    << expect_pixel(112, 152, "FFFF00")  // pressed: the label's background yellow
    << "lift\nexpect \"CalibrationMode #\"\n" << leave_program();
  TempFolder dir;
  const SessionResult r = run_session(dir, s.str());
  ASSERT_EQ(r.status, 0) << r.diagnostics;
  expect_whole_range(r.settings.record(30));
}

// Without a glyph file the screen goes on without that font's texts; a file
// cut short draws what it has and nothing past its end.
TEST(PixelFonts, AMissingOrShortFileTakesOnlyItsOwnTexts) {
  struct Case {
    const char* name;
    FontFiles fonts;
    const char* heading;  // a stroke of the "C" of "CALIBRATION" (ASC24) at 640 x 480
    const char* help;     // a stroke of the "P" of the help (ASC15)
  };
  const Case cases[] = {
      {"all there", {}, "FFFF00", "0000A1"},
      {"no 24", {{"QMV_FONT.24E"}, "", 0}, "00A1A1", "0000A1"},
      {"no 15", {{"QMV_FONT.15E"}, "", 0}, "FFFF00", "00A1A1"},
      {"none", {{"QMV_FONT.15E", "QMV_FONT.24E", "QMV_FONT.48E"}, "", 0}, "00A1A1", "00A1A1"},
      // 24E holds codes from 32 on, 48 bytes each: 40 bytes give part of the blank only.
      {"24 cut short", {{}, "QMV_FONT.24E", 40}, "00A1A1", "0000A1"},
  };
  const PixelGeometry g{640, 480};
  const auto [ex, ey] = escape_label(g);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder dir;
    SessionSetup setup;
    setup.fonts = c.fonts;
    const SessionResult r = run_session(dir,
                                        open_page() + choose_row(17) + start(false) + "wait 300\n" +
                                            expect_pixel(kHeadingStrokeX, kHeadingStrokeY, c.heading) +
                                            expect_pixel(kHelpStrokeX, kHelpStrokeY, c.help) +
                                            touch_targets(g, false) + "wait 200\n" + tap(ex, ey) +
                                            "expect \"CalibrationMode #\"\n" + leave_program(),
                                        setup);
    ASSERT_EQ(r.status, 0) << r.diagnostics;
    expect_whole_range(r.settings.record(17));
  }
}

// Every run closes the glyph files it opened: DOS has 15 handles for files,
// and a run that kept its three would leave the sixth without texts.
TEST(PixelFonts, EveryRunClosesItsFiles) {
  std::string script = open_page() + choose_row(17);
  for (int run = 0; run < 6; ++run) script += start(false) + "wait 300\nkey Esc\nexpect \"CalibrationMode #\"\n";
  script += start(false) + "wait 300\n" + expect_pixel(kHeadingStrokeX, kHeadingStrokeY, "FFFF00") + "key Esc\n" +
            "expect \"CalibrationMode #\"\n" + leave_program();
  TempFolder dir;
  const SessionResult r = run_session(dir, script);
  ASSERT_EQ(r.status, 0) << r.diagnostics;
}

}  // namespace
