// padconf-accuracy --settings: a user's settings file read as the driver
// reads it, and its records checked by where touches land with them.
#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "driver/block_layout.h"
#include "tests/support/program_run.h"
#include "tools/accuracy/settings_check.h"

namespace {

using driver::CalibrationRecord;

// One record tried on one panel: direction goes into the block and mounting picks the panel
// touched, so a case can make the two disagree.
struct Case {
  const char* what;
  // Listed as x1, y1, x2, y2, x3, y3: {409, 406, 716, 716, 1022, 1022} holds X 409 716 1022 and Y
  // 406 716 1022.
  CalibrationRecord record;
  uint8_t direction;  // in the file
  uint8_t mounting;   // of the panel touched
  bool plausible;
  const char* problem;  // a part of it; nullptr: none
};

TEST(SettingsCheck, TouchesWithTheFilesRecordLandWhereTheyBelong) {
  const Case cases[] = {
      {"the record of an exact calibration", {1, 1, 511, 511, 1022, 1022}, 0, 0, true, nullptr},
      {"the same for an exchanged, mirrored panel", {1, 1, 511, 511, 1022, 1022}, 5, 5, true, nullptr},
      {"a panel mounted otherwise than the record says", {1, 1, 511, 511, 1022, 1022}, 0, 4, false, nullptr},
      {"the top-left target touched at 0.4/0.4", {409, 406, 716, 716, 1022, 1022}, 0, 0, false, nullptr},
      {"a file of zeros", {0, 0, 0, 0, 0, 0}, 0, 0, false, "do not run one way"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::array<uint8_t, driver::kBlockBytes> block{};
    // The defaults go in first, since filling the block later would overwrite the record and
    // direction set below.
    driver::fill_default_block(driver::Block{block});
    driver::write_record(driver::Block{block}, 4, c.record);
    block[driver::kPanelDirection] = c.direction;
    const accuracy::RecordCheck check =
        accuracy::check_settings_record(driver::ConstBlock{block}, 4, c.mounting, 5, 0, false);
    EXPECT_EQ(check.plausible, c.plausible);
    // An implausible record need not have a problem text: the third and fourth cases expect it
    // empty, and only the zeros expect a message.
    if (c.problem)
      EXPECT_NE(check.problem.find(c.problem), std::string::npos) << check.problem;
    else
      EXPECT_EQ(check.problem, "");
    // A grid of 5 gives 5 x 5 touches, made even when the record is implausible.
    EXPECT_EQ(check.grid.samples.size(), 25u);
    if (c.plausible) {
      // Each target's touch lands within a cell (8 units) of its place.
      for (const accuracy::TouchSample& t : check.targets) {
        // fx and fy are fractions of the glass, scaled here to row 4's 640 by 200 pointer units.
        EXPECT_NEAR(t.pointer.x, t.glass.fx * 640, 8);
        EXPECT_NEAR(t.pointer.y, t.glass.fy * 200, 8);
      }
    }
  }
}

TEST(SettingsCheck, MisclickLeavesPartOfTheScreenOutOfReach) {
  std::array<uint8_t, driver::kBlockBytes> block{};
  driver::fill_default_block(driver::Block{block});
  // With a grid of 3 the first touch is 1/6 along each axis, about 170 of 1023. That is below the
  // record's first values, 409 and 406, so both coordinates stop at 0.
  driver::write_record(driver::Block{block}, 4, CalibrationRecord{409, 406, 716, 716, 1022, 1022});
  const accuracy::RecordCheck check = accuracy::check_settings_record(driver::ConstBlock{block}, 4, 0, 3, 0, false);
  // The grid's left column (a sixth of the way across) and top row land on the edges.
  EXPECT_EQ(check.grid.samples[0].pointer.x, 0);
  EXPECT_EQ(check.grid.samples[0].pointer.y, 0);
  std::ostringstream out;
  accuracy::print_record_check(out, check);
  // Nothing in this test sets a direction, so the 0 printed is the one fill_default_block left.
  EXPECT_NE(out.str().find("row 4 (VGA 03h): X 409 716 1022, Y 406 716 1022; panel direction 0 (straight)"),
            std::string::npos)
      << out.str();
  EXPECT_NE(out.str().find("top-left"), std::string::npos) << out.str();
}

TEST(SettingsCheck, FileIsReadAsTheDriverReadsIt) {
  test_support::TempFolder dir;
  std::ostringstream warnings;
  std::string error;
  EXPECT_FALSE(accuracy::read_settings_block(dir / "QMPS2.INI", warnings, error));
  EXPECT_EQ(error, "no such file");
  EXPECT_FALSE(accuracy::read_settings_block(dir.path(), warnings, error));
  EXPECT_EQ(error, "it is not a regular file");

  // Long enough for record 4 but not for record 5, so one file shows both a record read as stored
  // and one left at its defaults.
  std::vector<unsigned char> bytes(60, 0);
  bytes[driver::kRecordInForce] = 4;
  bytes[driver::kPanelDirection] = 6;
  test_support::write_file(dir / "QMPS2.INI", bytes);
  const auto block = accuracy::read_settings_block(dir / "QMPS2.INI", warnings, error);
  ASSERT_TRUE(block);
  EXPECT_EQ((*block)[driver::kPanelDirection], 6);
  EXPECT_EQ(driver::read_record(driver::ConstBlock{*block}, 4), (CalibrationRecord{0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(driver::read_record(driver::ConstBlock{*block}, 5), CalibrationRecord{}) << "past the end: defaults";
  // A short file draws a warning, not a refusal: the block is still returned, and the message
  // carries the tool's name instead of the driver's.
  EXPECT_NE(warnings.str().find("padconf-accuracy: "), std::string::npos) << warnings.str();
  EXPECT_NE(warnings.str().find("holds 60 bytes, fewer than 528"), std::string::npos) << warnings.str();
  EXPECT_EQ(warnings.str().find("touch driver"), std::string::npos) << warnings.str();
}

}  // namespace
