// Virtual button modes and the feedback click.
#include <gtest/gtest.h>

#include <vector>

#include "host/pc/machine/clock.h"
#include "tests/host_touch/driver_fixture.h"

namespace host::touch::testing {
namespace {

// Button bits seen by polls over a touch and its lift: at once, a clock
// tick later and two ticks later, each time twice (a program that answers
// a press in two loops polls again at once). A click of the lift off and
// touch down modes stays down for two ticks; a finger that stays down
// keeps the button of stream and drag drop down.
struct ModeCase {
  uint8_t mode;
  std::vector<int> while_touched, after_the_lift;
};
// A uint8_t would print as a character, so the braces make it an int.
void PrintTo(const ModeCase& c, std::ostream* os) { *os << "virtual button " << int{c.mode}; }

class VirtualButtonModes : public DriverTest, public ::testing::WithParamInterface<ModeCase> {
 protected:
  void two_polls_a_tick(std::vector<int>& seen) {
    for (int tick = 0; tick < 3; ++tick) {
      if (tick > 0) pc_.charge(VirtualClock::kTickNs);
      seen.push_back(status().buttons);
      seen.push_back(status().buttons);
    }
  }
};

TEST_P(VirtualButtonModes, ButtonBitsAndCountersOverTouchAndLift) {
  start();
  ASSERT_EQ(command(1, GetParam().mode), 0);
  std::vector<int> touched, lifted;
  touch(0.5, 0.5);
  two_polls_a_tick(touched);
  lift();
  two_polls_a_tick(lifted);
  EXPECT_EQ(touched, GetParam().while_touched) << "mode " << int{GetParam().mode};
  EXPECT_EQ(lifted, GetParam().after_the_lift) << "mode " << int{GetParam().mode};
  EXPECT_EQ(int33(5, 0).bx, 1) << "one press";
  EXPECT_EQ(int33(6, 0).bx, 1) << "one release";
}

INSTANTIATE_TEST_SUITE_P(Modes, VirtualButtonModes,
                         ::testing::Values(ModeCase{kStreamMode, {1, 1, 1, 1, 1, 1}, {0, 0, 0, 0, 0, 0}},
                                           ModeCase{kLiftOffMode, {0, 0, 0, 0, 0, 0}, {1, 1, 1, 1, 0, 0}},
                                           ModeCase{kTouchDownMode, {1, 1, 1, 1, 0, 0}, {0, 0, 0, 0, 0, 0}},
                                           ModeCase{kDragDropMode, {1, 1, 1, 1, 1, 1}, {0, 0, 0, 0, 0, 0}}));

// Functions 5 and 6 report the button as function 3 does: down in AX for
// the click's two ticks.
TEST_F(DriverTest, PressCountersShowTheHeldClick) {
  start();
  ASSERT_EQ(command(1, kLiftOffMode), 0);
  touch(0.5, 0.5);
  lift();
  EXPECT_EQ(int33(5, 0).ax, 1);
  EXPECT_EQ(status().buttons, 1);
  EXPECT_EQ(int33(6, 0).ax, 1) << "a poll does not end the click";
  pc_.charge(2 * VirtualClock::kTickNs);
  EXPECT_EQ(int33(5, 0).ax, 0);
}

// A click no poll saw in its two ticks is still seen, by one poll.
TEST_F(DriverTest, ClickUnseenForLongIsSeenOnce) {
  start();
  ASSERT_EQ(command(1, kTouchDownMode), 0);
  touch(0.5, 0.5);
  pc_.charge(5 * VirtualClock::kTickNs);
  EXPECT_EQ(status().buttons, 1);
  EXPECT_EQ(status().buttons, 0);
}

// The next touch ends a click's two ticks, so that a program still
// answering the click sees the button up as the finger moves elsewhere; a
// click no poll has seen yet is seen all the same.
TEST_F(DriverTest, TheNextTouchEndsTheHeldClick) {
  start();
  ASSERT_EQ(command(1, kLiftOffMode), 0);
  touch_cell(18, 48);
  lift();
  EXPECT_EQ(status().buttons, 1);
  touch_cell(18, 26);
  const Status s = status();
  EXPECT_EQ(s.buttons, 0);
  EXPECT_EQ(s.x / 8, 26) << "at the new touch";
  lift();
  touch_cell(5, 5);
  EXPECT_EQ(status().buttons, 1) << "unseen";
  EXPECT_EQ(status().buttons, 0);
}

// Each click starts its own two ticks.
TEST_F(DriverTest, ASecondTapHoldsItsOwnClick) {
  start();
  ASSERT_EQ(command(1, kLiftOffMode), 0);
  touch(0.5, 0.5);
  lift();
  pc_.charge(VirtualClock::kTickNs);
  touch(0.5, 0.5);
  lift();
  pc_.charge(VirtualClock::kTickNs);
  EXPECT_EQ(status().buttons, 1);
  pc_.charge(VirtualClock::kTickNs);
  EXPECT_EQ(status().buttons, 0);
  EXPECT_EQ(int33(5, 0).bx, 2) << "two presses";
}

TEST_F(DriverTest, QuickTapIsSeenByTheNextPoll) {
  start();
  touch(0.5, 0.5);
  // Both happen before a poll, so the driver has to remember the press; one poll gets it and the
  // next reads 0.
  lift();
  EXPECT_EQ(status().buttons, 1);
  EXPECT_EQ(status().buttons, 0);
}

TEST_F(DriverTest, LiftOffClickIsAtTheLiftPosition) {
  start();
  ASSERT_EQ(command(1, kLiftOffMode), 0);
  touch_cell(2, 2);
  // touch_cell takes row then column, in cells of 8 units: (20, 60) comes back as x / 8 = 60 and y
  // / 8 = 20. Two different cells show that the click belongs to the lift, not the first touch.
  touch_cell(20, 60);  // dragged
  Status s = status();
  EXPECT_EQ(s.buttons, 0);
  EXPECT_EQ(s.x / 8, 60) << "the pointer follows the finger";
  lift();
  s = status();
  EXPECT_EQ(s.buttons, 1);
  EXPECT_EQ(s.x / 8, 60);
  EXPECT_EQ(s.y / 8, 20);
  const pc::Regs released = int33(6, 0);
  EXPECT_EQ(released.cx / 8, 60);
  EXPECT_EQ(released.dx / 8, 20);
}

TEST_F(DriverTest, ModeChangeDuringATouchLeavesNoButtonDown) {
  start();
  touch(0.5, 0.5);
  EXPECT_EQ(status().buttons, 1);
  // The press came in the old mode and the lift falls in the new one. The driver must release the
  // button without also reporting a lift-off click.
  ASSERT_EQ(command(1, kLiftOffMode), 0);
  lift();
  EXPECT_EQ(status().buttons, 0) << "the streamed press is released";
  EXPECT_EQ(status().buttons, 0);
  touch(0.5, 0.5);
  EXPECT_EQ(status().buttons, 0) << "the next touch is in lift off mode";
}

TEST_F(DriverTest, ResetForgetsAnUnseenClick) {
  start();
  ASSERT_EQ(command(1, kTouchDownMode), 0);
  touch(0.5, 0.5);
  // Drops the click waiting for a poll. In the next test the same reset leaves the button at 1,
  // since there it reflects the finger and not a stored click.
  int33(0);
  EXPECT_EQ(status().buttons, 0);
}

TEST_F(DriverTest, StreamedButtonStaysDownOverAReset) {
  start();
  touch(0.5, 0.5);
  int33(0);
  EXPECT_EQ(status().buttons, 1) << "the finger is still on the glass";
}

struct FeedbackCase {
  uint8_t mode;
  std::vector<uint16_t> divisors;  // tones after touch and lift, in order
};
void PrintTo(const FeedbackCase& c, std::ostream* os) { *os << "feedback " << int{c.mode}; }

class FeedbackSound : public DriverTest, public ::testing::WithParamInterface<FeedbackCase> {};

TEST_P(FeedbackSound, ClicksAsTheSettingSays) {
  start();
  ASSERT_EQ(command(2, GetParam().mode), 0);
  touch(0.5, 0.5);
  touch(0.6, 0.6);  // a drag is not a new touch
  lift();
  std::vector<uint16_t> divisors;
  // Tones are compared in order, so touch before lift counts too; an empty list means silence.
  for (const ToneEvent& tone : pc_.speaker().events()) {
    divisors.push_back(tone.divisor);
    EXPECT_GT(tone.duration_ns, 0u);
  }
  EXPECT_EQ(divisors, GetParam().divisors) << "feedback " << int{GetParam().mode};
}

INSTANTIATE_TEST_SUITE_P(Modes, FeedbackSound,
                         ::testing::Values(FeedbackCase{kSilence, {}}, FeedbackCase{kTouchOnOnly, {kTouchOnDivisor}},
                                           FeedbackCase{kLiftOffOnly, {kLiftOffDivisor}},
                                           FeedbackCase{kTouchOnAndLiftOff, {kTouchOnDivisor, kLiftOffDivisor}}));

TEST_F(DriverTest, DefaultFeedbackClicksOnTouchAtTheTimeOfTheTouch) {
  start();
  pc_.charge(5'000'000);
  const uint64_t now = pc_.clock().now_ns();
  touch(0.5, 0.5);
  ASSERT_EQ(pc_.speaker().events().size(), 1u);
  // The tone starts at the moment of the touch, not at a later poll, so the times match exactly.
  EXPECT_EQ(pc_.speaker().events()[0].start_ns, now);
  EXPECT_NEAR(pc_.speaker().events()[0].hz, 1000.0, 1.0);
}

TEST_F(DriverTest, PlainMouseDoesNotClick) {
  start(DriverKind::Mouse);
  touch(0.5, 0.5);
  lift();
  EXPECT_TRUE(pc_.speaker().events().empty());
}

}  // namespace
}  // namespace host::touch::testing
