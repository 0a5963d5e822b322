// Mouse motions: how far the speeds and the acceleration profile in force
// move the pointer, as a program sees it through INT 33h.
#include <gtest/gtest.h>

#include "driver/setting_commands.h"
#include "host/touch/pointer_motion.h"
#include "tests/host_touch/driver_fixture.h"

namespace host::touch::testing {
namespace {

// The base of the motion tests. start_with must run before move, since start() is what makes the
// driver the PC's pointer input. Mickeys are signed, positive to the right and down.
class MotionTest : public DriverTest {
 protected:
  // A touch driver in mode 03h (640 x 200 positions), the pointer reset to
  // the middle, and the speeds and profile given.
  void start_with(uint8_t horizontal, uint8_t vertical, uint8_t profile = kNoAcceleration) {
    start();
    set_mode(0x03);
    // The reset comes after the mode set, so that it centres the pointer on 640 x 200 positions
    // and kMiddle holds.
    int33(0);
    // Both speeds travel in one word, the horizontal one in the high byte: 5 and 20 go as 0x0514.
    ASSERT_EQ(command(5, static_cast<uint16_t>(horizontal << 8 | vertical)), kCommandDone);
    ASSERT_EQ(command(6, profile), kCommandDone);
  }
  void move(int mickeys_x, int mickeys_y) { pc_.pointer_input()->mouse_motion(mickeys_x, mickeys_y); }
  static constexpr Status kMiddle{320, 100, 0};
};

// Speeds count in twentieths of a position per mickey, so a case expects mickeys * speed / 20: 8
// mickeys at speed 5 move 2.
struct SpeedCase {
  uint8_t horizontal, vertical;
  int mickeys_x, mickeys_y;
  int moved_x, moved_y;
};
void PrintTo(const SpeedCase& c, std::ostream* os) {
  *os << "speeds " << int{c.horizontal} << "/" << int{c.vertical} << ", motion (" << c.mickeys_x << ", "
      << c.mickeys_y << ")";
}

class MouseSpeed : public MotionTest, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(MouseSpeed, ScalesTheMoveOfEachAxis) {
  const SpeedCase& c = GetParam();
  start_with(c.horizontal, c.vertical);
  move(c.mickeys_x, c.mickeys_y);
  EXPECT_EQ(status(), (Status{kMiddle.x + c.moved_x, kMiddle.y + c.moved_y, 0}));
}

INSTANTIATE_TEST_SUITE_P(Speeds, MouseSpeed,
                         ::testing::Values(SpeedCase{20, 20, 8, 4, 8, 4},     // 100%: a position per mickey
                                           SpeedCase{10, 10, 8, 4, 4, 2},     // the default, 50%
                                           SpeedCase{5, 20, 8, 4, 2, 4},      // each axis its own
                                           SpeedCase{20, 5, 8, 4, 8, 1},
                                           SpeedCase{10, 10, -8, -4, -4, -2}, // left and up alike
                                           SpeedCase{1, 1, 8, 4, 0, 0}));     // 5%: less than a position

// One motion is worth 1/20 of a position across and 2/20 up, so the driver must carry the
// fractions, sign included, from motion to motion: twenty of them make 1 and -2.
TEST_F(MotionTest, SlowMotionsAddUp) {
  start_with(1, 2);
  for (int i = 0; i < 20; ++i) move(1, -1);
  EXPECT_EQ(status(), (Status{kMiddle.x + 1, kMiddle.y - 2, 0}));
}

TEST_F(MotionTest, SpeedCommandIsInForceForTheNextMotion) {
  start_with(20, 20);
  move(10, 0);
  ASSERT_EQ(command(5, 4 << 8 | 20), kCommandDone);
  move(10, 0);
  EXPECT_EQ(status().x, kMiddle.x + 10 + 2);
}

struct AccelerationCase {
  uint8_t profile;
  int mickeys;
  int moved;
};
void PrintTo(const AccelerationCase& c, std::ostream* os) {
  *os << "profile " << int{c.profile} << ", " << c.mickeys << " mickeys";
}

class Acceleration : public MotionTest, public ::testing::WithParamInterface<AccelerationCase> {};

// Speeds of 20 leave one position per accelerated mickey, so the pointer's move shows the
// profile's factor alone.
TEST_P(Acceleration, MultipliesQuickMotions) {
  const AccelerationCase& c = GetParam();
  start_with(20, 20, c.profile);
  move(c.mickeys, c.mickeys / 2);
  const Status s = status();
  EXPECT_EQ(s.x - kMiddle.x, c.moved);
  // The vertical axis by its own size: the same profile, half the motion.
  EXPECT_EQ(s.y - kMiddle.y, accelerated(c.mickeys / 2, c.profile));
}

// The slow profile leaves 7 alone and doubles 8, medium leaves 4 and doubles 5, fast leaves 2 and
// doubles 3; medium triples 12 and fast 7. The size counts without its sign, so -7 triples too.
INSTANTIATE_TEST_SUITE_P(Profiles, Acceleration,
                         ::testing::Values(AccelerationCase{kNoAcceleration, 20, 20},
                                           AccelerationCase{kSlowProfile, 7, 7}, AccelerationCase{kSlowProfile, 8, 16},
                                           AccelerationCase{kSlowProfile, 30, 60},
                                           AccelerationCase{kMediumProfile, 4, 4},
                                           AccelerationCase{kMediumProfile, 5, 10},
                                           AccelerationCase{kMediumProfile, 12, 36},
                                           AccelerationCase{kFastProfile, 2, 2}, AccelerationCase{kFastProfile, 3, 6},
                                           AccelerationCase{kFastProfile, 7, 21},
                                           AccelerationCase{kFastProfile, -7, -21}));

// The other order would show: 8 mickeys halved first are 4, too few for the slow profile to
// double, and the pointer would move only 4.
TEST_F(MotionTest, AccelerationComesBeforeTheSpeed) {
  start_with(10, 10, kSlowProfile);
  move(8, 0);  // doubled to 16, then half of it
  EXPECT_EQ(status().x, kMiddle.x + 8);
}

// Neither the speed of 5 nor the fast profile touches the counts of function 0Bh: 8 + 2 in CX and
// -4 in DX.
TEST_F(MotionTest, MotionCountersGiveTheMickeysAsTheMouseMade) {
  start_with(5, 5, kFastProfile);
  move(8, -4);
  move(2, 0);
  const pc::Regs r = int33(0x0B);
  EXPECT_EQ(static_cast<int16_t>(r.cx), 10);
  EXPECT_EQ(static_cast<int16_t>(r.dx), -4);
  EXPECT_EQ(int33(0x0B).cx, 0) << "read counters start over";
}

TEST_F(MotionTest, PointerStopsAtTheEdgeAndTheRanges) {
  start_with(20, 20);
  move(5000, -5000);
  EXPECT_EQ(status(), (Status{639, 0, 0}));
  int33(7, 0, 100, 200);
  int33(8, 0, 50, 60);
  move(-5000, 5000);
  EXPECT_EQ(status(), (Status{100, 60, 0}));
}

TEST_F(MotionTest, FingerOnTheGlassKeepsThePointerUnderIt) {
  start_with(20, 20);
  touch(0.25, 0.5);
  const Status touched = status();
  // A motion under a resting finger is dropped, not saved up: after the lift only the 8 new
  // mickeys count.
  move(40, 40);
  EXPECT_EQ(status(), touched);
  lift();
  move(8, 0);
  EXPECT_EQ(status().x, touched.x + 8) << "after the lift the mouse moves it from where the finger left it";
}

TEST_F(MotionTest, TouchAfterAMotionCountsFromWhereThePointerWent) {
  start_with(20, 20);
  move(80, 0);  // to (400, 100)
  // Reading clears the 80 mickeys of the motion. The touch then counts 480 - 400 = 80; from the
  // middle it would be 160.
  int33(0x0B);
  touch(0.75, 0.5);  // (480, 100)
  EXPECT_EQ(static_cast<int16_t>(int33(0x0B).cx), 80);
}

// Nineteen motions leave 19/20 of a position. Were that kept through the reset, the next motion
// would complete it and move the pointer off the middle.
TEST_F(MotionTest, ResetForgetsWhatASlowMotionLeftOver) {
  start_with(1, 1);
  for (int i = 0; i < 19; ++i) move(1, 1);
  int33(0);
  move(1, 1);
  EXPECT_EQ(status(), kMiddle);
}

TEST_F(DriverTest, PlainMouseMovesAPositionPerMickey) {
  start(DriverKind::Mouse);
  set_mode(0x03);
  int33(0);
  pc_.pointer_input()->mouse_motion(30, -12);
  EXPECT_EQ(status(), (Status{350, 88, 0}));
}

}  // namespace
}  // namespace host::touch::testing
