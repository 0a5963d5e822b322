// The texts of the pixel screen as session scripts read them: drawn with
// the program's own glyph files, they are found by expect, expect-at and
// dump-text in the video BIOS's grid of 8 x 16 pixel cells, touch-cell
// touches them where the glass shows them, and a text cleared from the
// glass is no longer found.
#include <gtest/gtest.h>

#include <string>

#include "tests/scenario/pixel_session.h"

namespace {

using namespace pixel_test;
using calibration_test::choose_row_by_keys;
using calibration_test::leave_program;
using calibration_test::open_page;
using calibration_test::start;
using test_support::TempFolder;

struct TextRow {
  const char* name;
  int row;
  PixelGeometry geometry;
  const char* description;
  // The cell of the first prompt's first word and of "[ESC]" on the touch
  // test's help line (words of glyphs wider than a cell stand apart).
  int prompt_row, prompt_col;
  int label_row, label_col;
  // The touch test's help line and first message line as dump-text writes them.
  const char* help;
  const char* completed;
};

void PrintTo(const TextRow& t, std::ostream* os) { *os << t.name; }

class PixelTexts : public ::testing::TestWithParam<TextRow> {};

std::string to_the_targets(const TextRow& t) { return open_page() + choose_row_by_keys(t.row) + start(false); }

TEST_P(PixelTexts, ScriptsReadThemAndTouchTheLabelByItsCell) {
  const TextRow& t = GetParam();
  TempFolder dir;
  const std::string label = std::to_string(t.label_row) + " " + std::to_string(t.label_col);
  const std::string script =
      to_the_targets(t) + "expect \"CALIBRATION\"\nexpect \"" + t.description + "\"\nexpect-at " +
      std::to_string(t.prompt_row) + " " + std::to_string(t.prompt_col) +
      " \"Please\"\nexpect \"Please touch on the center of cross that\"\n" + touch_targets(t.geometry, false) + "wait 200\n" +
      before_the_test(t.geometry) + "expect \"Press [ESC] to Exit Test\"\nexpect-at " + label + " \"[ESC]\"\n" +
      "dump-text " + (dir.path() / "test.txt").string() + "\ntouch-cell " + std::to_string(t.label_row) + " " +
      std::to_string(t.label_col + 2) + "\nwait 100\nlift\nexpect \"CalibrationMode #\"\n" + leave_program();
  const SessionResult r = run_session(dir, script);
  ASSERT_EQ(r.status, 0) << r.diagnostics;
  const std::vector<unsigned char> dumped = test_support::read_file(dir.path() / "test.txt");
  const std::string text(dumped.begin(), dumped.end());
  EXPECT_NE(text.find(t.help), std::string::npos) << text;
  EXPECT_NE(text.find(t.completed), std::string::npos) << text;
}

// Message line 1 stands at y 200 (640 x 480) and 360 (1280 x 1024); the
// help line at y 400 and 900, "[ESC]" from x 272 and 568.
INSTANTIATE_TEST_SUITE_P(
    Layouts, PixelTexts,
    ::testing::Values(TextRow{"r17_640x480", 17, {640, 480}, "VESA BIOS Extension Mode #101 Graph 640x480 256 color",
                              12, 19, 25, 34, "Press [ESC] to Exit Test", "\xE2\x96\xA0 COMPLETED \xE2\x96\xA0"},
                      TextRow{"r23_1280x1024", 23, {1280, 1024},
                              "VESA BIOS Extension Mode #107 Graph 1280x1024 256 color", 23, 49, 57, 71,
                              "Press    [ESC]    to   Exit   Test", "\xE2\x96\xA0  COMPLETED      \xE2\x96\xA0"}),
    [](const auto& case_info) { return std::string(case_info.param.name); });

// A text the screen cleared is gone for the scripts too: once the touch
// test begins the help box is filled over "Press [ESC] to Break
// Calibration" and the message box over the last target's prompt, of
// which no later text covers the second line.
TEST(PixelTextsGone, AClearedTextIsNoLongerFound) {
  const TextRow t{"r17_640x480", 17, {640, 480}, "", 12, 19, 25, 34, "", ""};
  for (const char* gone : {"Break Calibration", "DOWN-LEFT"}) {
    SCOPED_TRACE(gone);
    TempFolder dir;
    const std::string script = to_the_targets(t) + "expect \"Press [ESC] to Break Calibration\"\nexpect \"TOP-LEFT\"\n" +
                               touch_targets(t.geometry, false) + "expect \"Please touch the screen to test\"\nexpect \"" +
                               gone + "\"\n";
    const SessionResult r = run_session(dir, script);
    EXPECT_EQ(r.status, host::HeadlessRunner::kFailedStatus) << r.diagnostics;
    EXPECT_NE(r.diagnostics.find(std::string("expect \"") + gone + "\": not met"), std::string::npos) << r.diagnostics;
  }
}

}  // namespace
