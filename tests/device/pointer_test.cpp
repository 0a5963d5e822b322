// The mouse functions as the programs use them: reset, show and hide, the
// pointer state, and the wait for all buttons to come up.
#include "device/pointer.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <array>

#include "tests/device/emulated_pc_fixture.h"

namespace {

using core_test::IdleHooks;
using core_test::ScriptedDriver;
using ::testing::ElementsAre;

using PointerTest = core_test::ScriptedDriverTest;

TEST_F(PointerTest, ResetGivesTheButtonCountOrZeroWithoutADriver) {
  driver.buttons_answer = 2;
  EXPECT_EQ(device::MOUSE_INIT(pc), 2);
  driver.buttons_answer = 3;
  driver.touch_extensions = false;  // a plain mouse driver answers function 0 too
  EXPECT_EQ(device::MOUSE_INIT(pc), 3);
  pc.install_int33(nullptr);
  EXPECT_EQ(device::MOUSE_INIT(pc), 0);
}

TEST_F(PointerTest, ShowAndHideAreFunctionsOneAndTwo) {
  device::MOUSE_ON(pc);
  device::MOUSE_OFF(pc);
  ASSERT_EQ(driver.calls.size(), 2u);
  EXPECT_EQ(driver.calls[0].ax, 1);
  EXPECT_EQ(driver.calls[1].ax, 2);
}

TEST_F(PointerTest, StateIsYThenXThenButtons) {
  driver.y = 0x00C8;
  driver.x = 0x0278;
  driver.buttons = 5;
  std::array<uint8_t, 6> state{};
  device::MOUSE_STAT(pc, state);
  EXPECT_THAT(state, ElementsAre(0xC8, 0x00, 0x78, 0x02, 0x05, 0x00));
}

TEST_F(PointerTest, WaitForReleaseClearsTheCountersOfAllThreeButtonsFirst) {
  EXPECT_EQ(device::MOUSE_ZERO(pc), 0);
  std::vector<std::pair<uint16_t, uint16_t>> seen;
  for (const pc::Regs& r : driver.calls) seen.emplace_back(r.ax, r.bx);
  const std::vector<std::pair<uint16_t, uint16_t>> expected{{5, 0}, {6, 0}, {5, 1}, {6, 1}, {5, 2}, {6, 2}, {3, 0}};
  EXPECT_EQ(seen, expected);  // nothing down: one status poll and back
}

TEST_F(PointerTest, WaitForReleaseReturnsOnlyOnceNothingIsDown) {
  for (auto* wait : {&device::MOUSE_ZERO, &device::TOUCH_ZERO}) {
    driver.buttons = 1;  // the finger is on the panel
    std::vector<uint16_t> answers;
    driver.on_status = [&](ScriptedDriver& d) { answers.push_back(d.buttons); };
    int idle_calls = 0;
    IdleHooks lift_later([&](host::EmulatedPc&) {
      if (++idle_calls == 3) driver.buttons = 0;
    });
    pc.set_hooks(&lift_later);
    EXPECT_EQ(wait(pc), 0);
    pc.set_hooks(nullptr);
    // Polled while touched, and stopped at the first answer of nothing down.
    ASSERT_GE(answers.size(), 2u);
    EXPECT_EQ(answers.back(), 0);
    EXPECT_EQ(std::count(answers.begin(), answers.end(), 0), 1);
  }
}

TEST_F(PointerTest, WaitForReleaseWithoutADriverReturnsAtOnce) {
  pc.install_int33(nullptr);
  EXPECT_EQ(device::MOUSE_ZERO(pc), 0);
}

}  // namespace
