// Where a touch puts the pointer, and the standard mouse functions.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/host_touch/driver_fixture.h"

namespace host::touch::testing {
namespace {

// Presses and lifts fractions of the glass, then reads through INT 33h where the pointer went and
// what the button reports. What comes back depends on state the calls share: the screen mode, the
// direction code, the calibration record in force and the ranges a program has set. Most tests
// therefore start the driver, put that state in place and touch last, since the order of a mode
// set and a range set changes the answer. Two parameterised suites repeat one check over text
// modes and over panel mountings; for a text mode, per_column is the pointer units one column
// takes.
struct TextMode {
  uint8_t mode;
  int cols, rows, per_column;
};
// GoogleTest finds this by argument lookup for its failure messages. The mode is widened to int
// because a stream prints a uint8_t as a character.
void PrintTo(const TextMode& c, std::ostream* os) { *os << "mode " << int{c.mode}; }

class LandsWhereMade : public DriverTest, public ::testing::WithParamInterface<TextMode> {};

// With the default records every cell touched is the cell the program finds
// under the pointer.
TEST_P(LandsWhereMade, EveryCellOfTheScreen) {
  const TextMode& m = GetParam();
  start();
  set_mode(m.mode);
  for (int row = 0; row < m.rows; ++row) {
    for (int col = 0; col < m.cols; ++col) {
      // Aims at the cell's centre, so rounding cannot tip the result into a neighbour: column 70
      // of 80 gives 70.5 / 80 of the width, near x 564, and 564 / 8 is 70 again.
      touch_cell(row, col, m.cols, m.rows);
      const Status s = status();
      ASSERT_EQ(s.buttons, 1);
      ASSERT_EQ(s.x / m.per_column, col) << "row " << row << " col " << col << " at " << s;
      ASSERT_EQ(s.y / 8, row) << "row " << row << " col " << col << " at " << s;
      lift();
      // This poll sees the finger up before the next cell is touched; a press no poll has seen yet
      // is still reported after its lift.
      status();
    }
  }
}

// Both modes span 640 x 200 pointer units: 80 columns of 8 or 40 columns of 16, by 25 rows of 8.
INSTANTIATE_TEST_SUITE_P(Modes, LandsWhereMade,
                         ::testing::Values(TextMode{0x03, 80, 25, 8}, TextMode{0x01, 40, 25, 16}));

TEST_F(DriverTest, GraphicsModeCountsItsPixels) {
  start();
  set_bda_mode(0x12, 80, 30);
  touch(0.5, 0.5);
  EXPECT_EQ(status(), (Status{320, 240, 1}));
  // The far edge of the glass is the last pixel, 639 and 479, not one past it.
  touch(1.0, 1.0);
  EXPECT_EQ(status(), (Status{639, 479, 1}));
}

// The glass position whose raw words are (x, y) on an unmounted panel.
double glass(int raw) { return raw / 1023.0; }

TEST_F(DriverTest, CalibrationRecordInForceIsApplied) {
  start();
  // Code 11 takes the raw X of the left edge, the middle and the right edge; code 12 takes the
  // same for Y from top to bottom.
  ASSERT_EQ(command(11, 90, 500, 910), 0);  // record 4, the one in force
  ASSERT_EQ(command(12, 45, 510, 975), 0);
  touch(glass(500), glass(510));
  EXPECT_EQ(status(), (Status{320, 100, 1})) << "raw 500, 510 is the middle";
  touch(glass(90), glass(45));
  EXPECT_EQ(status(), (Status{0, 0, 1}));
  touch(glass(910), glass(975));
  EXPECT_EQ(status(), (Status{639, 199, 1}));
  // Raw 20 lies left of the edge at 90 and raw 1010 below the edge at 975, so each axis stops at
  // its own end.
  touch(glass(20), glass(1010));
  EXPECT_EQ(status(), (Status{0, 199, 1})) << "outside the calibrated edges: clamped";
}

// The finger never lifts here: each poll must work out the position anew from the raw words and
// the settings of that moment, not repeat the one found at the press.
TEST_F(DriverTest, RecordAndDirectionCommandsTakeEffectDuringATouch) {
  start();
  // Code 7 chooses the row that a following code 11 writes, so row 17 has to be in force while it
  // is filled, and row 4 is then chosen again.
  ASSERT_EQ(command(7, 17), 0);
  ASSERT_EQ(command(11, 0, 256, 512), 0);  // row 17: the screen covers the left half of the glass
  ASSERT_EQ(command(7, 4), 0);
  touch(glass(256), glass(512));
  EXPECT_EQ(status().x, 160) << "row 4, the identity record";
  ASSERT_EQ(command(7, 17), 0);
  EXPECT_EQ(status().x, 320) << "row 17: raw 256 is its middle";
  // Mirroring turns raw 256 into 1023 - 256 = 767, past the right edge at 512, and the result is
  // clamped to 639.
  ASSERT_EQ(command(10, 1), 0);
  EXPECT_EQ(status().x, 639) << "mirrored, raw 767 lies beyond row 17's right edge";
}

struct Mounting {
  const char* panel;
  uint8_t code;
};
// The quotes keep the plain mounting, an empty string, visible in a message.
void PrintTo(const Mounting& c, std::ostream* os) { *os << "'" << c.panel << "'"; }

class MountedPanel : public DriverTest, public ::testing::WithParamInterface<Mounting> {};

// The code is a sum of bits: 1 mirrors X, 2 mirrors Y and 4 swaps the axes, so "swap,mirror-x"
// needs 5. The off-centre cell (3, 70) shows up any axis left mirrored or swapped.
TEST_P(MountedPanel, DirectionCodeInForceUndoesTheMounting) {
  start(DriverKind::Touch, GetParam().panel);
  ASSERT_EQ(command(10, GetParam().code), 0);
  touch_cell(3, 70);
  const Status s = status();
  EXPECT_EQ(s.x / 8, 70) << GetParam().panel << " " << s;
  EXPECT_EQ(s.y / 8, 3) << GetParam().panel << " " << s;
}

INSTANTIATE_TEST_SUITE_P(Mountings, MountedPanel,
                         ::testing::Values(Mounting{"", 0}, Mounting{"mirror-x", 1}, Mounting{"mirror-y", 2},
                                           Mounting{"mirror-x,mirror-y", 3}, Mounting{"swap", 4},
                                           Mounting{"swap,mirror-x", 5}, Mounting{"swap,mirror-y", 6},
                                           Mounting{"swap,mirror-x,mirror-y", 7}));

TEST_F(DriverTest, WrongDirectionCodeLandsElsewhere) {
  start(DriverKind::Touch, "mirror-x");
  touch_cell(3, 70);
  // Column 70 comes out as 79 - 70 = 9.
  EXPECT_EQ(status().x / 8, 9) << "code 0 on a mirrored panel: the other side";
}

TEST_F(DriverTest, ResetAnswersAndPutsThePointerInTheMiddle) {
  start();
  const pc::Regs r = int33(0);
  EXPECT_EQ(r.ax, 0xFFFF);
  EXPECT_EQ(r.bx, 2);
  EXPECT_EQ(status(), (Status{320, 100, 0}));
  set_bda_mode(0x12, 80, 30);
  // A reset centres the pointer on the screen as it is now, so the same call gives y 240 where it
  // gave 100 before.
  int33(0);
  EXPECT_EQ(status(), (Status{320, 240, 0}));
}

TEST_F(DriverTest, PointerStaysWhereTheFingerLifted) {
  start();
  touch_cell(5, 10);
  status();
  lift();
  const Status s = status();
  EXPECT_EQ(s.buttons, 0);
  EXPECT_EQ(s.x / 8, 10);
  EXPECT_EQ(s.y / 8, 5);
}

// Works like a counter that is 0 when shown and goes below with each hide: reset -1, show 0, show
// still 0, hide -1, hide -2, show -1, show 0.
TEST_F(DriverTest, ShowAndHideCountLikeAMouseDriver) {
  TouchDriver& driver = start();
  int33(0);
  EXPECT_FALSE(driver.pointer_visible()) << "hidden after a reset";
  int33(1);
  EXPECT_TRUE(driver.pointer_visible());
  int33(1);
  int33(2);
  EXPECT_FALSE(driver.pointer_visible()) << "a second show does not count beyond shown";
  int33(2);
  int33(1);
  EXPECT_FALSE(driver.pointer_visible()) << "two hides need two shows";
  int33(1);
  EXPECT_TRUE(driver.pointer_visible());
  // Undisplay stands apart from the show count: taking it back makes the pointer visible again
  // without another show.
  ASSERT_EQ(command(4, kUndisplayCursor), 0);
  EXPECT_FALSE(driver.pointer_visible()) << "cursor support: undisplay";
  ASSERT_EQ(command(4, 2), 0);
  EXPECT_TRUE(driver.pointer_visible());
  int33(0);
  EXPECT_FALSE(driver.pointer_visible());
}

TEST_F(DriverTest, SetPositionAndRanges) {
  start();
  int33(4, 0, 100, 50);
  EXPECT_EQ(status(), (Status{100, 50, 0}));
  int33(7, 0, 400, 200);  // the order of the bounds does not matter
  int33(8, 0, 20, 80);
  // Setting a range moves a pointer left outside it at once: x 100 becomes 200, while y 50 already
  // lies within 20 to 80.
  EXPECT_EQ(status(), (Status{200, 50, 0}));
  touch(0.0, 1.0);
  EXPECT_EQ(status(), (Status{200, 80, 1}));
  lift();
  int33(4, 0, 639, 0);
  EXPECT_EQ(status(), (Status{400, 20, 0}));
  int33(0);
  touch(0.0, 1.0);
  EXPECT_EQ(status(), (Status{0, 199, 1})) << "reset gives the whole screen back";
}

TEST_F(DriverTest, ModeSetDropsTheRanges) {
  start();
  int33(7, 0, 100, 200);
  // Written straight into the BIOS data, so no call tells the driver; it has to notice the new
  // mode by itself and drop the old range.
  set_bda_mode(0x12, 80, 30);
  touch(1.0, 1.0);
  EXPECT_EQ(status(), (Status{639, 479, 1}));
}

TEST_F(DriverTest, RangeSetRightAfterAModeSetHolds) {
  start();
  set_bda_mode(0x12, 80, 30);
  // No poll comes between the mode change and this range. The driver must take note of the mode
  // before it stores the range, or the next poll would drop the new range with the old ones.
  int33(7, 0, 100, 200);
  touch(1.0, 1.0);
  EXPECT_EQ(status().x, 200);
}

TEST_F(DriverTest, PressAndReleaseCountersPerButton) {
  start();
  for (int i = 0; i < 3; ++i) {
    touch_cell(2, 4);
    status();
    lift();
  }
  // The fourth press stays down, so presses count 4 and releases 3, and the last release is still
  // the one at cell (2, 4).
  touch_cell(7, 9);
  pc::Regs r = int33(5, 0);
  EXPECT_EQ(r.ax, 1) << "button state now";
  EXPECT_EQ(r.bx, 4);
  EXPECT_EQ(r.cx / 8, 9) << "last press";
  EXPECT_EQ(r.dx / 8, 7);
  EXPECT_EQ(int33(5, 0).bx, 0) << "asking clears the count";
  r = int33(6, 0);
  EXPECT_EQ(r.bx, 3);
  EXPECT_EQ(r.cx / 8, 4) << "last release";
  EXPECT_EQ(r.dx / 8, 2);
  EXPECT_EQ(int33(5, 1).bx, 0) << "right button";
  EXPECT_EQ(int33(5, 2).bx, 0) << "middle button";
  EXPECT_EQ(int33(5, 7).bx, 0) << "no such button";
  lift();
  int33(0);
  EXPECT_EQ(int33(6, 0).bx, 0) << "reset clears the counters";
}

TEST_F(DriverTest, MotionCountersFollowThePointer) {
  start();
  int33(0);
  touch(0.75, 0.5);  // from the middle (320, 100) to (480, 100)
  // Reading the motion also clears it, so the second reading starts from (480, 100), not from the
  // middle.
  pc::Regs r = int33(0x0B);
  EXPECT_EQ(static_cast<int16_t>(r.cx), 160);
  EXPECT_EQ(static_cast<int16_t>(r.dx), 0);
  touch(0.5, 0.25);
  r = int33(0x0B);
  // The registers are unsigned: -160 arrives as 0xFF60 and needs the cast to show its sign.
  EXPECT_EQ(static_cast<int16_t>(r.cx), -160);
  EXPECT_EQ(static_cast<int16_t>(r.dx), -50);
  EXPECT_EQ(int33(0x0B).cx, 0);
}

TEST_F(DriverTest, UnknownFunctionsLeaveTheRegisters) {
  start();
  for (uint16_t function : std::initializer_list<uint16_t>{0x0C, 0x14, 0x24, 0x8001, 0x8004, 0x80FF}) {
    // Distinct marker values in the registers show up a function that writes an answer, or swaps
    // two of them, where it should do nothing.
    const pc::Regs r = int33(function, 0x1111, 0x2222, 0x3333);
    EXPECT_EQ(r.ax, function);
    EXPECT_EQ(r.bx, 0x1111);
    EXPECT_EQ(r.cx, 0x2222);
    EXPECT_EQ(r.dx, 0x3333);
  }
}

TEST_F(DriverTest, DeadPanelNeverTouches) {
  start(DriverKind::Touch, "dead");
  touch(0.5, 0.5);
  EXPECT_EQ(status().buttons, 0);
  // The raw sample must be empty as well, not just the pointer status derived from it.
  EXPECT_EQ(int33(0x8003).bx, 0);
  lift();
  EXPECT_TRUE(pc_.speaker().events().empty()) << "no click from a panel that felt nothing";
}

}  // namespace
}  // namespace host::touch::testing

namespace host::touch::testing {
namespace {

TEST_F(DriverTest, FrontendsSeeThePointerWithoutTakingThePress) {
  TouchDriver& driver = start();
  touch_cell(5, 10);
  // Looking at the position must not use up the press: the finger lifts before the program has
  // polled at all, and its first poll still has to report button 1.
  const driver::Position seen = driver.pointer_position();
  EXPECT_EQ(seen.x / 8, 10);
  EXPECT_EQ(seen.y / 8, 5);
  lift();
  EXPECT_EQ(status(), (Status{seen.x, seen.y, 1})) << "the tap is still there for the program";
  set_bda_mode(0x12, 80, 30);
  EXPECT_EQ(driver.screen_extent(), (driver::PointerExtent{640, 480}));
}

}  // namespace
}  // namespace host::touch::testing
