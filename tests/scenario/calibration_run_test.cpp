// Whole calibration runs under session scripts: one per family of modes,
// both calibration modes, every mounting of the panel, and the ways a run
// ends without a result.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>
#include <string>

#include "tests/scenario/calibration_script.h"
#include "tests/support/program_run.h"

namespace {

using namespace calibration_test;
using test_support::TempFolder;

test_support::RunResult run_script(const TempFolder& dir, const std::string& script, std::vector<std::string> extra = {}) {
  extra.insert(extra.begin(), {"--timeout", "3000"});
  return test_support::run_session(PADCONF_PROGRAM, dir.path(), script, dir / "session.script", extra);
}

constexpr int kSideMiddleOf25Rows = 1023 * 12 / 25;

struct ModeRun {
  const char* name;
  int row;
  CellGeometry geometry;
  int bottom;  // raw Y at the bottom edge of the text: below 1023 where the rows leave lines unused
};

class CalibrationModes : public ::testing::TestWithParam<ModeRun> {};

// Touching "[ESC]" ends the test only where the pointer lands under the
// finger: it proves the driver took the new calibration.
TEST_P(CalibrationModes, CornerTargetsFileTheRecordAndTheTestEndsOnTheLabel) {
  const ModeRun& m = GetParam();
  TempFolder dir;
  const auto [ex, ey] = escape_label(m.geometry);
  const std::string script = open_page() + choose_row(m.row) + start(false) + "wait 300\n" +
                             touch_targets(m.geometry, false) + "wait 200\n" + tap(ex, ey) +
                             "expect \"CalibrationMode #1\"\n" + leave_program();
  const auto run = run_script(dir, script);
  ASSERT_EQ(run.status, 0) << run.err;
  const SettingsFile f = settings(dir);
  EXPECT_EQ(f.byte(9), m.row);
  EXPECT_EQ(f.byte(10), 0);
  EXPECT_EQ(f.byte(11), 0);
  expect_whole_range(f.record(m.row), m.bottom);
}

INSTANTIATE_TEST_SUITE_P(
    Families, CalibrationModes,
    ::testing::Values(ModeRun{"text40", 1, cells(40, 25), 1023}, ModeRun{"text80", 4, cells(80, 25), 1023},
                      ModeRun{"mono07", 8, cells(80, 25), 1023}, ModeRun{"cga04", 5, cells(40, 25), 1023},
                      ModeRun{"planar12", 14, cells(80, 30), 1023}, ModeRun{"planar10", 12, cells(80, 25), 1023},
                      ModeRun{"vga13", 15, cells(40, 25), 1023},
                      ModeRun{"vesa109", 25, CellGeometry{132, 25, 1.0 / 25, true}, 1023},
                      // 43 rows of 8 lines leave 6 of the 350 lines below the text.
                      ModeRun{"vesa10A", 26, CellGeometry{132, 43, 8.0 / 350, true}, 1005}),
    [](const ::testing::TestParamInfo<ModeRun>& case_info) { return std::string(case_info.param.name); });

// Mode 13h draws in registers 11-15 of its own: the target red, the
// heading yellow, the help line dark blue (the BIOS's defaults there are
// yellow, magenta and light cyan).
TEST(CalibrationRun, ModeThirteenShowsItsScreenInItsOwnColours) {
  TempFolder dir;
  const auto run = run_script(dir, open_page() + choose_row(15) + start(false) +
                                       "expect \"CALIBRATION\"\n"
                                       "expect-pixel 0 0 FF0000\n"      // target 1, top-left pixel
                                       "expect-pixel 114 24 FFFF00\n"   // the "C" of "CALIBRATION"
                                       "expect-pixel 80 168 000081\n"   // the "P" of "Press [ESC] to Break"
                                       "key Esc\nexpect \"CalibrationMode #\"\n" + leave_program());
  ASSERT_EQ(run.status, 0) << run.out << run.err;
}

// The 16-colour graphics modes write every character twice by
// exclusive-or (colour 3, then its own): the texts stand and a script reads them.
TEST(CalibrationRun, SixteenColourGraphicsScreensCanBeReadByScripts) {
  for (int row : {9, 14}) {  // 0Dh (40 columns), 12h
    SCOPED_TRACE(row);
    TempFolder dir;
    const auto run = run_script(dir, open_page() + choose_row(row) + start(false) +
                                         "expect \"CALIBRATION\"\n"
                                         "expect \"Press [ESC] to Break\"\n"
                                         "key Esc\nexpect \"CalibrationMode #\"\n" + leave_program());
    ASSERT_EQ(run.status, 0) << run.out << run.err;
  }
}

TEST(CalibrationRun, SideTargetsGiveTheSameRecordAndTheModeIsKept) {
  TempFolder dir;
  const CellGeometry g = cells(80, 25);
  const auto [ex, ey] = escape_label(g);
  const auto run = run_script(dir, open_page() + start(true) + "wait 300\n" + touch_targets(g, true) + "wait 200\n" +
                                       tap(ex, ey) + "expect \"CalibrationMode #2\"\n" + leave_program());
  ASSERT_EQ(run.status, 0) << run.err;
  const SettingsFile f = settings(dir);
  EXPECT_EQ(f.byte(11), 1);
  expect_whole_range(f.record(4), 1023, kSideMiddleOf25Rows);
}

struct Mounting {
  const char* panel;
  int code;
};

class PanelMountings : public ::testing::TestWithParam<Mounting> {};

TEST_P(PanelMountings, AreRecognisedAndThePointerFollowsTheFinger) {
  const Mounting& m = GetParam();
  for (bool side : {false, true}) {
    SCOPED_TRACE(side ? "side targets" : "corner targets");
    TempFolder dir;
    const CellGeometry g = cells(80, 25);
    const auto [ex, ey] = escape_label(g);
    const auto run = run_script(dir, open_page() + start(side) + "wait 300\n" + touch_targets(g, side) +
                                         "wait 200\n" + tap(ex, ey) + "expect \"CalibrationMode #\"\n" + leave_program(),
                                {"--panel", m.panel});
    ASSERT_EQ(run.status, 0) << run.err;
    const SettingsFile f = settings(dir);
    EXPECT_EQ(f.byte(10), m.code);
    expect_whole_range(f.record(4), 1023, side ? kSideMiddleOf25Rows : 511);
  }
}

INSTANTIATE_TEST_SUITE_P(EightCodes, PanelMountings,
                         ::testing::Values(Mounting{"", 0}, Mounting{"mirror-x", 1}, Mounting{"mirror-y", 2},
                                           Mounting{"mirror-x,mirror-y", 3}, Mounting{"swap", 4},
                                           Mounting{"swap,mirror-x", 5}, Mounting{"swap,mirror-y", 6},
                                           Mounting{"swap,mirror-x,mirror-y", 7}),
                         [](const ::testing::TestParamInfo<Mounting>& case_info) {
                           return "code" + std::to_string(case_info.param.code);
                         });

// A run that ends without a result leaves the record, the direction and the
// mode as the driver had them.
void expect_run_changes_nothing(const std::string& script, std::vector<std::string> flags = {}) {
  TempFolder dir;
  const auto run = run_script(dir, script, std::move(flags));
  ASSERT_EQ(run.status, 0) << run.err;
  const SettingsFile f = settings(dir);
  EXPECT_EQ(f.byte(10), 0);
  const Record r = f.record(4);
  EXPECT_EQ(r.x1, 0);
  EXPECT_EQ(r.x2, 512);
  EXPECT_EQ(r.x3, 1023);
  EXPECT_EQ(r.y3, 1023);
}

TEST(CalibrationRun, PointsThatFitNoMountingShowBothPatterns) {
  struct Case {
    double fx, fy;
    const char* text;
  };
  const Case cases[] = {
      {0.1, 0.1, " [!] Incorrect Panel Direction! (00000000-00000000)"},
      {0.9, 0.1, " [!] Incorrect Panel Direction! (10101010-01010101)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::string script = open_page() + start(false) + "wait 300\n";
    for (int i = 0; i < 4; ++i) script += tap(c.fx, c.fy);
    script += std::string("expect \"") + c.text + "\"\nexpect \"Please checkout the pinout of your touch panel.\"\n" +
              "key Enter\nexpect \"CalibrationMode #\"\n" + leave_program();
    expect_run_changes_nothing(script);
  }
}

TEST(CalibrationRun, EscAtATargetOrAfterItsPointWasTakenChangesNothing) {
  const CellGeometry g = cells(80, 25);
  const auto [x1, y1] = target_point(g, 1);
  const auto [x2, y2] = target_point(g, 2);
  std::ostringstream held;  // the second point taken, Esc before the lift
  held << "touch " << x2 << ' ' << y2 << "\nwait 100\nexpect \"- OK -\"\nkey Esc\nwait 50\nlift\n";
  const std::string endings[] = {"wait 100\nkey Esc\n", held.str()};
  for (const std::string& ending : endings)
    expect_run_changes_nothing(open_page() + start(false) + "wait 300\n" + tap(x1, y1) + ending +
                               "expect \"CalibrationMode #\"\n" + leave_program());
}

// A mode the card will not set, whatever the card is like: the command
// line's card variations reach the program.
TEST(CalibrationRun, ARefusedModeShowsTheFailureDialog) {
  struct Case {
    int row;
    std::vector<std::string> flags;
    const char* description;  // of the refused mode, as the dialog shows it
    std::string run = "";     // what happens between Start and the dialog
  };
  const std::string run_and_break = "expect \"Press [ESC] to Break\"\nkey Esc\n";
  const Case cases[] = {
      {17, {"--vesa", "off"}, " VESA BIOS Extension Mode #101 Graph 640x480 256 color "},
      {30, {"--vesa", "off"}, " VESA BIOS Extension Mode #10E Graph 320x200 64K color "},
      {24, {"--vesa", "off"}, " VESA BIOS Extension Mode #108 Text 80x60 16 color "},
      {17, {"--vesa-refuse", "101"}, " VESA BIOS Extension Mode #101 Graph 640x480 256 color "},
      // The chosen mode is set, the 256-colour mode its targets are shown
      // in is refused: the dialog names the replacement.
      {34, {"--vesa-refuse", "101"}, " VESA BIOS Extension Mode #101 Graph 640x480 256 color "},
      // Too little video memory for 1280 x 1024.
      {23, {"--vesa-windows", "read-a-write-b", "--vesa-window-function", "off", "--video-memory", "512"},
       " VESA BIOS Extension Mode #107 Graph 1280x1024 256 color "},
      {24, {"--vesa-refuse", "107,108"}, " VESA BIOS Extension Mode #108 Text 80x60 16 color "},
      {25, {"--vesa-modes", "101,103"}, " VESA BIOS Extension Mode #109 Text 132x25 16 color "},
      // The run takes place; the way back to text mode is refused.
      {24, {"--vesa-refuse", "3"}, " VESA BIOS Extension Mode #108 Text 80x60 16 color ", run_and_break},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.row << " " << testing::PrintToString(c.flags));
    TempFolder dir;
    const auto run = run_script(dir,
                                open_page() + choose_row(c.row) + start(false) + c.run +
                                    "expect \" [!] Fail To Run Calibration\"\n"
                                    "expect \" Headware can not support this Video mode:\"\n"
                                    "expect \"" + c.description + "\"\nkey Enter\nexpect \"CalibrationMode #\"\n" + leave_program(),
                                c.flags);
    ASSERT_EQ(run.status, 0) << run.err;
    const SettingsFile f = settings(dir);
    EXPECT_EQ(f.byte(9), c.row);  // code 7 sent with the chosen row
    EXPECT_EQ(f.record(c.row).x1, 0);
  }
}

// The card's variations leave a run in a mode it sets as it was.
TEST(CalibrationRun, AVesaTextRunGoesThroughOnEveryCardThatSetsTheMode) {
  const CellGeometry g{80, 60, 1.0 / 60, true};
  const std::vector<std::string> cards[] = {
      {"--vesa-version", "1.2", "--vesa-granularity", "4"},
      {"--vesa-windows", "b", "--vesa-window-function", "off", "--vesa-refuse", "101,107"},
      {"--vesa-modes", "108", "--video-memory", "256"},
  };
  for (const auto& flags : cards) {
    SCOPED_TRACE(testing::PrintToString(flags));
    TempFolder dir;
    const auto [ex, ey] = escape_label(g);
    const auto run = run_script(dir, open_page() + choose_row(24) + start(false) + "wait 300\n" +
                                         touch_targets(g, false) + "wait 200\n" + tap(ex, ey) +
                                         "expect \"CalibrationMode #1\"\n" + leave_program(),
                                flags);
    ASSERT_EQ(run.status, 0) << run.err;
    expect_whole_range(settings(dir).record(24));
  }
}

TEST(CalibrationRun, TheTouchTestEndsByEscAndNotBySlidingOffTheLabel) {
  const CellGeometry g = cells(80, 25);
  const auto [ex, ey] = escape_label(g);
  std::ostringstream slide;  // pressed on the label, lifted beside it
  slide << "touch " << ex << ' ' << ey << "\nwait 100\ntouch 0.5 0.5\nwait 100\nlift\nwait 100\n"
        << "expect \"Press [ESC] to Exit Test\"\nkey Esc\n";
  TempFolder dir;
  const auto run = run_script(dir, open_page() + start(false) + "wait 300\n" + touch_targets(g, false) + "wait 200\n" +
                                       slide.str() + "expect \"CalibrationMode #\"\n" + leave_program());
  ASSERT_EQ(run.status, 0) << run.err;
  expect_whole_range(settings(dir).record(4));
}

TEST(CalibrationRun, ADeadPanelIsLeftWithEsc) {
  const auto [x1, y1] = target_point(cells(80, 25), 1);
  std::ostringstream s;
  s << open_page() << start(false) << "wait 300\ntouch " << x1 << ' ' << y1
    << "\nwait 2000\nexpect \"TOP-LEFT\"\nkey Esc\nlift\nexpect \"CalibrationMode #\"\n" << leave_program();
  expect_run_changes_nothing(s.str(), {"--panel", "dead"});
}

// A finger held from one target to the next takes only the first: the
// second waits for a touch of its own.
TEST(CalibrationRun, ATouchHeldThroughTwoTargetsTakesOnlyTheFirst) {
  const CellGeometry g = cells(80, 25);
  const auto [x1, y1] = target_point(g, 1);
  const auto [x2, y2] = target_point(g, 2);
  std::ostringstream s;
  s << open_page() << start(false) << "wait 300\ntouch " << x1 << ' ' << y1 << "\nwait 100\nexpect \"- OK -\"\n"
    << "touch " << x2 << ' ' << y2 << "\nwait 300\nexpect \"Please LIFT OFF to next step!\"\nlift\nwait 100\n"
    << "expect \"TOP-RIGHT\"\n" << tap(x2, y2) << "expect \"DOWN-RIGHT\"\nkey Esc\nexpect \"CalibrationMode #\"\n"
    << leave_program();
  expect_run_changes_nothing(s.str());
}

// A converter that reports beyond 0..1023: no value outside that range
// reaches the driver or the file.
TEST(CalibrationRun, RawReadingsBeyondTheRangeAreKeptWithinIt) {
  const CellGeometry g = cells(80, 25);
  TempFolder dir;
  const auto run = run_script(dir, open_page() + start(false) + "wait 300\n" + touch_targets(g, false) +
                                       "wait 200\nkey Esc\nexpect \"CalibrationMode #\"\n" + leave_program(),
                              {"--panel", "range=0-3000"});
  ASSERT_EQ(run.status, 0) << run.err;
  const Record r = settings(dir).record(4);
  for (int v : {r.x1, r.y1, r.x2, r.y2, r.x3, r.y3}) {
    EXPECT_GE(v, 0);
    EXPECT_LE(v, 1023);
  }
}

}  // namespace
