// The device routines against the simulated resident driver and panel: the
// same calls the control panel makes, with a finger on the glass.
#include <gmock/gmock.h>

#include <array>

#include "device/bios_video.h"
#include "device/byte_words.h"
#include "device/pointer.h"
#include "device/touch_driver.h"
#include "tests/device/simulated_driver_fixture.h"

namespace {

using core_test::IdleHooks;
using core_test::SimulatedDriverTest;
using host::touch::DriverKind;

// Drives the pointer and touch calls through INT 33h of the emulated PC, with a simulated driver
// answering there, and compares the results with the finger on the panel or with the driver's own
// block. The constructor sets video mode 3, so the 80x25 cells of touch_cell fit the screen. A
// test calls start() before it touches, because that is where the pointer input the finger goes
// through is set.
class WithSimulatedDriver : public SimulatedDriverTest {
 protected:
  WithSimulatedDriver() { device::SET_VMODE(pc, 3); }

  struct Pointer {
    int y, x, buttons;
  };
  Pointer pointer() {
    // The six bytes hold three words with the vertical position first: y at offset 0, x at 2,
    // buttons at 4.
    std::array<uint8_t, 6> state{};
    device::MOUSE_STAT(pc, state);
    return {word_at(state, 0), word_at(state, 2), word_at(state, 4)};
  }
};

TEST_F(WithSimulatedDriver, ResetCountsTwoButtonsForEitherDriverAndNoneWithout) {
  for (DriverKind kind : {DriverKind::Touch, DriverKind::Mouse}) {
    // start() takes the driver of the round before off the PC before it replaces it, so a second
    // call within one test is allowed.
    start(kind);
    EXPECT_EQ(device::MOUSE_INIT(pc), 2) << host::touch::driver_kind_name(kind);
  }
  pc.install_int33(nullptr);
  EXPECT_EQ(device::MOUSE_INIT(pc), 0);
}

TEST_F(WithSimulatedDriver, PointerStateFollowsTheFingerAndLift) {
  start();
  device::MOUSE_INIT(pc);
  touch_cell(10, 40);
  const Pointer touched = pointer();
  EXPECT_EQ(touched.buttons, 1);
  // The touch lands in the middle of the cell: 10.5/25 of 200 mouse units is y 84, and 84 / 8 =
  // 10. Half a cell is left on either side for rounding.
  EXPECT_EQ(touched.y / 8, 10);
  EXPECT_EQ(touched.x / 8, 40);
  lift();
  EXPECT_EQ(pointer().buttons, 0);
}

TEST_F(WithSimulatedDriver, WaitForReleaseEndsWhenTheFingerIsLifted) {
  start();
  device::MOUSE_INIT(pc);
  touch_cell(3, 3);
  ASSERT_EQ(pointer().buttons, 1);
  int idle_calls = 0;
  // Nothing else in the test lifts the finger, so TOUCH_ZERO can only end through this hook, which
  // runs inside its wait.
  IdleHooks lift_later([&](host::EmulatedPc& p) {
    if (++idle_calls == 5) p.pointer_input()->release();
  });
  pc.set_hooks(&lift_later);
  EXPECT_EQ(device::TOUCH_ZERO(pc), 0);
  // The hook is a local object and has to come off the PC before it goes out of scope.
  pc.set_hooks(nullptr);
  EXPECT_GE(idle_calls, 5);  // it did wait for the lift
  EXPECT_FALSE(driver->touched());
}

TEST_F(WithSimulatedDriver, IdentityAndBlockAreTheDriversOwn) {
  start();
  std::array<uint8_t, 8> info{};
  device::QM4471_INF(pc, info);
  EXPECT_EQ(info[1], 'Q');
  EXPECT_EQ(info[0], 'M');
  std::array<uint8_t, 668> block{};
  EXPECT_EQ(device::QM4471_INI(pc, block), 0);
  EXPECT_TRUE(std::equal(block.begin(), block.end(), driver->block().begin()));
}

TEST_F(WithSimulatedDriver, SpeedCommandPutsHorizontalHighAndVerticalLow) {
  start();
  // The first value packs both speeds: 3 * 256 + 5 is 0x0305, whose high byte 3 lands in block
  // byte 7 and low byte 5 in byte 8.
  EXPECT_EQ(device::QM4471_SET(pc, 5, 3 * 256 + 5, 0, 0, 0), 0);
  EXPECT_EQ(driver->block()[7], 3);
  EXPECT_EQ(driver->block()[8], 5);
}

TEST_F(WithSimulatedDriver, RawSampleReadsTouchedOnlyWhileTheFingerIsDown) {
  start();
  std::array<uint8_t, 6> sample{};
  device::QM4471_RAW(pc, sample);
  EXPECT_EQ(touch_state(word_at(sample, 4)), TouchState::kUntouched);
  pc.pointer_input()->press(0.25, 0.75);
  device::QM4471_RAW(pc, sample);
  EXPECT_EQ(touch_state(word_at(sample, 4)), TouchState::kTouched);
  // About 256 for X and 767 for Y, far enough apart that swapped axes would fail.
  EXPECT_NEAR(word_at(sample, 2), 0.25 * 1023, 2);  // raw X
  EXPECT_NEAR(word_at(sample, 0), 0.75 * 1023, 2);  // raw Y
}

TEST_F(WithSimulatedDriver, PlainMouseDriverHasNoTouchIdentity) {
  start(DriverKind::Mouse);
  std::array<uint8_t, 8> info{};
  device::QM4471_INF(pc, info);
  EXPECT_FALSE(info[1] == 'Q' && info[0] == 'M');
}

}  // namespace
