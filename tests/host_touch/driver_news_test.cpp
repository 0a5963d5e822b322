// What the driver tells the frontends of a calibration: the points it saw
// a program take while targets were shown, and the record, direction and
// row the accepted run sent.
#include <gtest/gtest.h>

#include <vector>

#include "host/pc/machine/clock.h"
#include "tests/host_touch/driver_fixture.h"

namespace host::touch::testing {
namespace {

class DriverNewsTest : public DriverTest {
 protected:
  // A cell target shown with its centre at the corner above-left of cell
  // (row, column) of an 80 x 25 screen, touched at (fx, fy) and read as a
  // calibration reads it: `reads` raw samples while touched, then the lift.
  void take_point(int row, int column, double fx, double fy, int reads = 1025) {
    pc::ScreenNote note;
    note.kind = pc::ScreenNote::Kind::kTarget;
    note.cells = true;
    note.x = static_cast<int16_t>(column);
    note.y = static_cast<int16_t>(row);
    note.width = note.height = 1;
    pc_.note(note);
    touch(fx, fy);
    for (int i = 0; i < reads; ++i) int33(0x8003);
    lift();
    int33(0x8003);
    note.kind = pc::ScreenNote::Kind::kTargetGone;
    pc_.note(note);
  }
  void accept(const std::array<int, 6>& v, int direction, int row) {
    command(11, static_cast<uint16_t>(v[0]), static_cast<uint16_t>(v[2]), static_cast<uint16_t>(v[4]));
    command(12, static_cast<uint16_t>(v[1]), static_cast<uint16_t>(v[3]), static_cast<uint16_t>(v[5]));
    command(10, static_cast<uint16_t>(direction));
    command(9, static_cast<uint16_t>(row));
  }
  // The four corner targets; `misclick` the top-left touch's place on both
  // axes, `short_tap` a tap lifted before a point could be taken, between
  // the second and the third.
  void corners(double misclick = -1, bool short_tap = false) {
    take_point(1, 1, misclick >= 0 ? misclick : 1 / 80.0, misclick >= 0 ? misclick : 1 / 25.0);
    take_point(1, 79, 79 / 80.0, 1 / 25.0);
    if (short_tap) take_point(24, 79, 0.5, 0.5, 100);
    take_point(24, 79, 79 / 80.0, 24 / 25.0);
    take_point(24, 1, 1 / 80.0, 24 / 25.0);
  }
};

TEST_F(DriverNewsTest, AcceptedRunGivesItsPointsRecordDirectionAndRow) {
  TouchDriver& driver = start(DriverKind::Touch, "swap");
  set_bda_mode(3, 80, 25);
  command(7, 4);
  // A tap lifted before a point could be taken is no point of the run.
  corners(-1, true);
  accept({1, 1, 511, 511, 1022, 1022}, 4, 4);

  const DriverNews news = driver.news();
  ASSERT_TRUE(news.calibration);
  const FiledCalibration& f = *news.calibration;
  EXPECT_EQ(f.serial, 1u);
  EXPECT_EQ(f.x, (std::array<int, 3>{1, 511, 1022}));
  EXPECT_EQ(f.y, (std::array<int, 3>{1, 511, 1022}));
  EXPECT_EQ(f.direction, 4);
  EXPECT_EQ(f.filed_row, 4);
  EXPECT_EQ(news.row_in_force, 4);
  ASSERT_TRUE(f.points);
  const std::array<std::array<double, 2>, 4> targets{{{1 / 80.0, 1 / 25.0}, {79 / 80.0, 1 / 25.0},
                                                      {79 / 80.0, 24 / 25.0}, {1 / 80.0, 24 / 25.0}}};
  for (std::size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    const FiledCalibration::Point& p = (*f.points)[i];
    EXPECT_DOUBLE_EQ(p.target_fx, targets[i][0]);
    EXPECT_DOUBLE_EQ(p.target_fy, targets[i][1]);
    // The exchanged panel reports the glass's Y as raw X.
    EXPECT_NEAR(p.raw_x, targets[i][1] * 1023, 1.5);
    EXPECT_NEAR(p.raw_y, targets[i][0] * 1023, 1.5);
  }

  // The next run counts on, with its own points.
  command(7, 4);
  corners(0.4);
  accept({409, 406, 716, 716, 1022, 1022}, 0, 4);
  ASSERT_TRUE(driver.news().calibration);
  EXPECT_EQ(driver.news().calibration->serial, 2u);
  EXPECT_NEAR((*driver.news().calibration->points)[0].raw_x, 0.4 * 1023, 1.5);
}

// A row calibrated in a stand-in mode: the run ends with the stand-in row in
// force, then files its values under its own row and gives the stand-in row
// its own values back (here the same ones, which must not count).
TEST_F(DriverNewsTest, RowFiledUnderAStandInIsNamed) {
  TouchDriver& driver = start();
  command(7, 17);
  corners();
  accept({1, 1, 511, 511, 1022, 1022}, 0, 17);
  EXPECT_EQ(driver.news().calibration->filed_row, 17);
  command(7, 16);
  command(11, 1, 511, 1022);
  command(12, 1, 511, 1022);
  command(7, 17);
  command(11, 1, 511, 1022);
  command(12, 1, 511, 1022);
  command(7, 16);
  const DriverNews news = driver.news();
  EXPECT_EQ(news.calibration->filed_row, 16);
  EXPECT_EQ(news.row_in_force, 16);
}

TEST_F(DriverNewsTest, PointsWithoutATargetShownAreNotGiven) {
  TouchDriver& driver = start();
  command(7, 4);
  for (int i = 0; i < 4; ++i) {
    touch(0.1 + 0.2 * i, 0.5);
    for (int n = 0; n < 1025; ++n) int33(0x8003);
    lift();
    int33(0x8003);
  }
  accept({1, 1, 511, 511, 1022, 1022}, 0, 4);
  ASSERT_TRUE(driver.news().calibration);
  EXPECT_FALSE(driver.news().calibration->points);
}

TEST_F(DriverNewsTest, TellsTheLastTouchAndTheSettingsFileWarnings) {
  test_support::write_file(drive_ / "QMPS2.INI", std::vector<unsigned char>(100, 0));
  TouchDriver& driver = start();
  EXPECT_NE(driver.news().load_warnings.find("holds 100 bytes"), std::string::npos) << driver.news().load_warnings;
  EXPECT_EQ(warnings_.str(), driver.news().load_warnings);  // still reported where they always were
  EXPECT_FALSE(driver.news().last_touch_ns);
  pc_.charge(5 * VirtualClock::kTickNs);
  const uint64_t at = pc_.clock().now_ns();
  touch(0.5, 0.5);
  EXPECT_EQ(driver.news().last_touch_ns, at);
  EXPECT_TRUE(driver.news().touched);
  lift();
  EXPECT_FALSE(driver.news().touched);
}

TEST_F(DriverNewsTest, DeadPanelReportsNoTouch) {
  TouchDriver& driver = start(DriverKind::Touch, "dead");
  EXPECT_TRUE(driver.news().load_warnings.empty());
  touch(0.5, 0.5);
  EXPECT_FALSE(driver.news().last_touch_ns);
  EXPECT_FALSE(driver.news().touched);
}

}  // namespace
}  // namespace host::touch::testing
