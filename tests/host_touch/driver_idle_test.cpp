// Polling the pointer without news lets the PC go idle; news wakes it.
#include <gtest/gtest.h>

#include "host/pc/machine/host_hooks.h"
#include "tests/host_touch/driver_fixture.h"

namespace host::touch::testing {
namespace {

class CountingHooks : public HostHooks {
 public:
  void on_idle(EmulatedPc&) override { ++idles; }
  void on_tick(EmulatedPc&) override {}
  int idles = 0;
};

class DriverIdleTest : public DriverTest {
 protected:
  DriverIdleTest() { pc_.set_hooks(&hooks_); }
  ~DriverIdleTest() override { pc_.set_hooks(nullptr); }
  CountingHooks hooks_;
};

TEST_F(DriverIdleTest, SameStatusAgainAndAgainIsIdle) {
  start();
  for (int i = 0; i < 1000; ++i) int33(3);
  EXPECT_GT(hooks_.idles, 0);
}

TEST_F(DriverIdleTest, SameRawSampleAgainAndAgainIsIdle) {
  start();
  for (int i = 0; i < 1000; ++i) int33(0x8003);
  EXPECT_GT(hooks_.idles, 0);
}

// A program takes a point from 1025 identical readings of a resting finger,
// which a real PC reads in a few milliseconds: those reads are work. Once
// the point is taken the finger merely rests, and reading on is idle again.
TEST_F(DriverIdleTest, ARestingFingersRawSamplesAreWorkForAsLongAsAPointNeeds) {
  start();
  touch(0.3, 0.3);
  for (int i = 0; i < 1100; ++i) int33(0x8003);
  EXPECT_EQ(hooks_.idles, 0);
  for (int i = 0; i < 5000; ++i) int33(0x8003);
  EXPECT_GT(hooks_.idles, 0);
}

TEST_F(DriverIdleTest, MovingFingerIsNeverIdle) {
  start();
  for (int i = 0; i < 1000; ++i) {
    touch((i % 100) / 100.0, 0.5);
    int33(3);
    int33(0x8003);
  }
  EXPECT_EQ(hooks_.idles, 0);
}

// Polls that keep finding nothing new are answered by the PC from what the
// driver left it; whatever changes the answer in between shows at the very
// next poll, from the driver or behind its back.
enum class ChangeBetweenPolls { kTouch, kPositionSet, kModeSetByTheBios, kModeWrittenIntoTheBiosData };

class RepeatedStatusTest : public DriverIdleTest, public ::testing::WithParamInterface<ChangeBetweenPolls> {
 protected:
  void change(ChangeBetweenPolls what) {
    switch (what) {
      case ChangeBetweenPolls::kTouch: touch(0.25, 0.5); break;
      case ChangeBetweenPolls::kPositionSet: int33(4, 0, 8, 16); break;
      case ChangeBetweenPolls::kModeSetByTheBios: set_mode(0x03); break;
      case ChangeBetweenPolls::kModeWrittenIntoTheBiosData: set_bda_mode(0x03, 80, 25); break;
    }
  }
};

TEST_P(RepeatedStatusTest, AChangeShowsAtTheNextPoll) {
  // 640 x 480, the pointer at rest in the middle: below the last row of a
  // text screen.
  set_mode(0x12);
  start();
  const Status before = status();
  for (int i = 0; i < 200; ++i) ASSERT_EQ(status(), before);
  ASSERT_GT(hooks_.idles, 0);
  change(GetParam());
  const Status after = status();
  EXPECT_NE(after, before);
  // The new answer, repeated in its turn.
  for (int i = 0; i < 200; ++i) ASSERT_EQ(status(), after);
}

INSTANTIATE_TEST_SUITE_P(Changes, RepeatedStatusTest,
                         ::testing::Values(ChangeBetweenPolls::kTouch, ChangeBetweenPolls::kPositionSet,
                                           ChangeBetweenPolls::kModeSetByTheBios,
                                           ChangeBetweenPolls::kModeWrittenIntoTheBiosData));

// A touch that comes while the PC idles (the host feeds input from its idle
// work) is reported at the next poll.
class TouchingHooks : public HostHooks {
 public:
  void on_idle(EmulatedPc& pc) override {
    if (!done) pc.pointer_input()->press(0.25, 0.5);
    done = true;
  }
  void on_tick(EmulatedPc&) override {}
  bool done = false;
};

TEST_F(DriverTest, TouchFedFromIdleIsReportedNext) {
  start();
  TouchingHooks hooks;
  pc_.set_hooks(&hooks);
  Status s;
  for (int i = 0; i < 1000 && s.buttons == 0; ++i) s = status();
  pc_.set_hooks(nullptr);
  EXPECT_EQ(s, (Status{160, 100, 1}));
}

}  // namespace
}  // namespace host::touch::testing
