// Whole calibrations over the emulated PC, as the report runs them: the
// script that drives the page, the record and panel direction a run files
// for each mounting, the touches measured in the mode's own pointer
// coordinates, and the runs that end without a calibration.
#include <gtest/gtest.h>

#include <string>

#include "host/ui/script.h"
#include "tools/accuracy/calibration_script.h"
#include "tools/accuracy/calibration_session.h"
#include "tools/accuracy/error_figures.h"
#include "tools/accuracy/mounting.h"

namespace {

int count(const std::string& text, const std::string& line) {
  int n = 0;
  for (size_t pos = text.find(line); pos != std::string::npos; pos = text.find(line, pos + 1)) ++n;
  return n;
}

TEST(AccuracyScript, MovesTheChoiceFromTheRecordInForceAndTouchesFourTargets) {
  struct Case {
    int row, in_force, ups, downs;
  } const cases[] = {{4, 4, 0, 0}, {2, 4, 2, 0}, {28, 4, 0, 24}, {1, 43, 42, 0}};
  for (const Case& c : cases) {
    const std::string text = accuracy::calibration_script(accuracy::mode_geometry(c.row), c.in_force, false);
    EXPECT_EQ(count(text, "key Up\n"), c.ups + 1) << text;  // one more from "Save & Exit" to "Calibration"
    EXPECT_EQ(count(text, "key Down\n"), c.downs) << text;
    EXPECT_EQ(count(text, "touch "), 4) << text;
    EXPECT_EQ(count(text, "lift\n"), 4) << text;
    std::string error;
    EXPECT_TRUE(host::parse_script(text, error)) << error;
  }
  const std::string sides = accuracy::calibration_script(accuracy::mode_geometry(4), 4, true);
  EXPECT_NE(sides.find("expect \"CalibrationMode #2\""), std::string::npos) << sides;
}

TEST(AccuracyScript, EveryCellScreenRowCalibratedInTurnInOneSession) {
  const std::vector<int> rows{1, 4, 8, 15, 24, 26};
  const accuracy::ScriptRun run = accuracy::run_script(accuracy::calibrations_in_turn(rows, 4), 6);
  EXPECT_EQ(run.status, 0);
  const driver::ConstBlock block{run.block.data(), run.block.size()};
  EXPECT_EQ(block[driver::kPanelDirection], 6);
  EXPECT_EQ(driver::record_in_force(block), 26);  // the last row chosen
  for (int row : rows) {
    // A filed record has the truncated edges of the sums, not the default's.
    const driver::CalibrationRecord r = driver::read_record(block, row);
    EXPECT_NE(r, driver::CalibrationRecord{}) << "row " << row;
    EXPECT_NEAR(r.x1, 0, 2) << "row " << row;
    EXPECT_NEAR(r.y3, 1023, 2) << "row " << row;
  }
  EXPECT_EQ(driver::read_record(block, 2), driver::CalibrationRecord{});  // not calibrated
}

TEST(AccuracySession, EveryMountingIsFoundAndThePointerFollowsTheFinger) {
  for (uint8_t mounting = 0; mounting < accuracy::kMountings; ++mounting) {
    accuracy::SessionOptions options;
    options.row = 4;
    options.mounting = mounting;
    options.grid = 3;
    const accuracy::SessionResult r = accuracy::run_calibration_session(options);
    const std::string name = accuracy::mounting_name(mounting);
    ASSERT_TRUE(r.calibrated) << name << ": " << r.failure;
    EXPECT_EQ(r.direction, mounting) << name;
    EXPECT_EQ(r.extent, (driver::PointerExtent{640, 200})) << name;
    // The edges of the screen and its middle, within a raw unit or two.
    EXPECT_NEAR(r.record.x1, 0, 2) << name;
    EXPECT_NEAR(r.record.x2, 512, 2) << name;
    EXPECT_NEAR(r.record.x3, 1023, 2) << name;
    EXPECT_NEAR(r.record.y1, 0, 2) << name;
    EXPECT_NEAR(r.record.y2, 512, 2) << name;
    EXPECT_NEAR(r.record.y3, 1023, 2) << name;
    ASSERT_EQ(r.samples.size(), 9u) << name;
    // The middle of the glass: its raw 512 lies a unit past the record's
    // middle (the sum truncates 511.5), one pointer unit to the right.
    EXPECT_NEAR(r.samples[4].pointer.x, 320, 1) << name;
    EXPECT_EQ(r.samples[4].pointer.y, 100) << name;
    const accuracy::ErrorFigures f = accuracy::error_figures(r.samples, r.extent, accuracy::mode_geometry(4));
    EXPECT_LT(f.worst_cells, 0.25) << name;
  }
}

TEST(AccuracySession, TheModeOfTheRowIsMeasuredInItsOwnCoordinates) {
  struct Case {
    int row;
    driver::PointerExtent extent;
  } const cases[] = {// 40 columns at 16 units, the 640-pixel graphics modes in pixels, mode 13h at
                     // two units a pixel across, a VESA text mode in its pixels; the pixel screen
                     // in its own mode and in the 256-colour mode a 16M or 32K row is shown in
                     {1, {640, 200}}, {13, {640, 480}}, {15, {640, 200}}, {26, {1056, 350}},
                     {23, {1280, 1024}}, {34, {640, 480}}, {29, {640, 200}}};
  for (const Case& c : cases) {
    accuracy::SessionOptions options;
    options.row = c.row;
    options.mounting = 5;
    options.grid = 1;
    options.keep_frame = true;
    const accuracy::SessionResult r = accuracy::run_calibration_session(options);
    ASSERT_TRUE(r.calibrated) << "row " << c.row << ": " << r.failure;
    EXPECT_EQ(r.extent, c.extent) << "row " << c.row;
    ASSERT_TRUE(r.frame) << "row " << c.row;
    EXPECT_EQ(r.frame->width, accuracy::mode_geometry(c.row).width_px) << "row " << c.row;
  }
}

TEST(AccuracySession, SideTargetsOnAnOddNumberOfRowsPutTheMiddleHalfARowHigh) {
  accuracy::SessionOptions options;
  options.row = 4;
  options.grid = 1;
  options.sides = true;
  const accuracy::SessionResult r = accuracy::run_calibration_session(options);
  ASSERT_TRUE(r.calibrated) << r.failure;
  // The touch at the middle of the screen, 100 units down, lands half a
  // row (4 units) below it: the side targets' middle stands on row 12.
  ASSERT_EQ(r.samples.size(), 1u);
  EXPECT_EQ(r.samples[0].pointer.x, 320);
  EXPECT_NEAR(r.samples[0].pointer.y, 104, 1);
}

}  // namespace
