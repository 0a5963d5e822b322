// The setting commands a calibration sends, in order, over the simulated
// driver: code 7 at every close of the page, 13 at every toggle, and 11, 12,
// 10, 9 after an accepted run; nothing more after a broken or refused one;
// and the commands that put back what a run stopped halfway had sent.
#include <gmock/gmock.h>

#include <functional>
#include <vector>

#include "calibration/commit.h"
#include "calibration/driver_put_back.h"
#include "device/touch_driver.h"
#include "driver/block_layout.h"
#include "host/pc/machine/clock.h"
#include "host/pc/machine/keyboard.h"
#include "panel/calibration_page.h"
#include "panel/setting_block.h"
#include "pc/key_names.h"
#include "tests/device/recording_machine.h"
#include "tests/device/simulated_driver_fixture.h"

namespace {

// Input by virtual time: each step waits until its moment, then acts.
struct Step {
  uint64_t at_ms;
  std::function<void(host::EmulatedPc&)> act;
};

class Timeline : public host::HostHooks {
 public:
  std::vector<Step> steps;

  void on_idle(host::EmulatedPc& pc) override {
    const uint64_t now_ms = pc.clock().now_ns() / 1'000'000;
    if (next_ < steps.size() && steps[next_].at_ms <= now_ms) {
      steps[next_++].act(pc);
      pc.activity();
      return;
    }
    pc.advance_time_to(pc.clock().next_tick_ns());
  }
  void on_tick(host::EmulatedPc&) override {}

 private:
  std::size_t next_ = 0;
};

struct Command {
  int code, v1, v2, v3;
  friend bool operator==(const Command&, const Command&) = default;
  friend std::ostream& operator<<(std::ostream& o, const Command& c) {
    return o << '{' << c.code << ", " << c.v1 << ", " << c.v2 << ", " << c.v3 << '}';
  }
};

class CalibrationCommands : public core_test::SimulatedDriverTest {
 protected:
  CalibrationCommands() {
    start();
    pc.set_hooks(&timeline);
  }
  ~CalibrationCommands() override { pc.set_hooks(nullptr); }

  // Steps 200 ms apart from `from`, each a key or a 100 ms touch.
  uint64_t key(uint64_t at, const char* name) {
    timeline.steps.push_back({at, [name](host::EmulatedPc& p) { p.keyboard().push(*pc::key_from_name(name)); }});
    return at + 200;
  }
  uint64_t tap(uint64_t at, double fx, double fy) {
    timeline.steps.push_back({at, [fx, fy](host::EmulatedPc& p) { p.pointer_input()->press(fx, fy); }});
    timeline.steps.push_back({at + 100, [](host::EmulatedPc& p) { p.pointer_input()->release(); }});
    return at + 200;
  }
  uint64_t corner_targets(uint64_t at) {
    at = tap(at, 1.0 / 80, 1.0 / 25);
    at = tap(at, 79.0 / 80, 1.0 / 25);
    at = tap(at, 79.0 / 80, 24.0 / 25);
    return tap(at, 1.0 / 80, 24.0 / 25);
  }
  // Out of the page, the menu and the save pause.
  void leave(uint64_t at) {
    at = key(at, "Esc");
    at = key(at, "Esc");
    key(at + 300, "Enter");
  }

  std::vector<Command> commands() {
    std::vector<Command> found;
    for (const auto& i : machine.interrupts)
      if (i.vector == 0x33 && i.in.ax == 0x8005)
        found.push_back(Command{i.in.bx, static_cast<int16_t>(i.in.dx), static_cast<int16_t>(i.in.cx),
                                static_cast<int16_t>(i.in.si)});
    return found;
  }

  int run() { return run_padconf(machine); }

  core_test::RecordingMachine machine{pc};
  Timeline timeline;
};

TEST_F(CalibrationCommands, AnAcceptedRunSendsTheValuesThenDirectionAndRow) {
  uint64_t at = key(100, "Up");
  at = key(at, "Enter");
  at = key(at, "Tab");
  at = key(at, "Enter");  // Start
  at = corner_targets(at + 300);
  at = key(at + 300, "Esc");  // the touch test
  leave(at + 300);
  ASSERT_EQ(run(), 0);
  const std::vector<Command> sent = commands();
  ASSERT_EQ(sent.size(), 6u);
  EXPECT_EQ(sent[0], (Command{7, 4, 0, 0}));
  EXPECT_EQ(sent[1].code, 11);
  EXPECT_EQ(sent[2].code, 12);
  EXPECT_EQ(sent[3], (Command{10, 0, 0, 0}));
  EXPECT_EQ(sent[4], (Command{9, 4, 0, 0}));
  EXPECT_EQ(sent[5], (Command{7, 4, 0, 0}));  // the page closed again
  for (const Command& c : {sent[1], sent[2]}) {
    EXPECT_LE(c.v1, 4);
    EXPECT_NEAR(c.v2, 511, 6);
    EXPECT_GE(c.v3, 1019);
  }
}

TEST_F(CalibrationCommands, TogglingTwiceSendsTheModeTwiceAndExitSendsTheRow) {
  uint64_t at = key(100, "Up");
  at = key(at, "Enter");
  at = key(at, "Tab");
  at = key(at, "Right");
  at = key(at, "Enter");
  at = key(at, "Enter");
  at = key(at, "Right");
  at = key(at, "Enter");  // Exit
  key(at, "Esc");
  key(at + 200, "Enter");
  ASSERT_EQ(run(), 0);
  EXPECT_THAT(commands(), testing::ElementsAre(Command{13, 1, 0, 0}, Command{13, 0, 0, 0}, Command{7, 4, 0, 0}));
}

TEST_F(CalibrationCommands, ABrokenRunSendsNothingButTheRow) {
  uint64_t at = key(100, "Up");
  at = key(at, "Enter");
  at = key(at, "Tab");
  at = key(at, "Enter");
  at = tap(at + 300, 1.0 / 80, 1.0 / 25);
  at = key(at + 300, "Esc");
  leave(at + 300);
  ASSERT_EQ(run(), 0);
  EXPECT_THAT(commands(), testing::ElementsAre(Command{7, 4, 0, 0}, Command{7, 4, 0, 0}));
}

// A block spoilt in the driver's memory: the page and the run take the row
// and the calibration mode as the driver itself does, by their defaults.
TEST_F(CalibrationCommands, ASpoiltRowOrModeIsTakenAsTheDriversDefault) {
  for (uint8_t row : std::initializer_list<uint8_t>{0, 44}) {
    SCOPED_TRACE(int{row});
    machine.interrupts.clear();
    start();
    poke_bytes(pc::FarPtr{host::EmulatedPc::kDriverSegment, 9}, {row, 0, 7});
    timeline = Timeline{};
    uint64_t at = key(100, "Up");
    at = key(at, "Enter");
    at = key(at, "Tab");
    at = key(at, "Enter");
    at = corner_targets(at + 300);
    at = key(at + 300, "Esc");
    leave(at + 300);
    ASSERT_EQ(run(), 0);
    const std::vector<Command> sent = commands();
    ASSERT_EQ(sent.size(), 6u);
    EXPECT_EQ(sent[0], (Command{7, 4, 0, 0}));
    EXPECT_EQ(sent[4], (Command{9, 4, 0, 0}));
    EXPECT_GE(sent[1].v3, 1019);  // corner targets taken
  }
}

// The calibration program stopped by DOS (Ctrl+Break) after some of a
// replaced row's commands had reached the driver: the row chosen, X and Y
// values in its record, the direction, the row in force, in any of the
// places a run stops. The control panel's copy, sent again, leaves the
// driver's settings and records as they were before the run.
TEST_F(CalibrationCommands, ARunStoppedHalfwayIsPutBack) {
  const Command run[] = {{calibration::kCodeRowChosen, 17, 0, 0},   {calibration::kCodeXValues, 3, 500, 1000},
                         {calibration::kCodeYValues, 7, 520, 990},  {calibration::kCodePanelDirection, 5, 0, 0},
                         {calibration::kCodeRowInForce, 17, 0, 0}, {calibration::kCodeRowChosen, 33, 0, 0},
                         {calibration::kCodeXValues, 9, 9, 9}};
  for (std::size_t sent = 1; sent <= std::size(run); ++sent) {
    SCOPED_TRACE(std::to_string(sent) + " commands sent");
    start();
    panel::State state;
    ASSERT_EQ(device::QM4471_INI(pc, state.P_INF_DATA), 0);
    const auto before = state.P_INF_DATA;
    panel::decode_setting_bytes(state);
    panel::decode_calibration_records(state);
    for (std::size_t i = 0; i < sent; ++i) device::QM4471_SET(pc, run[i].code, run[i].v1, run[i].v2, run[i].v3, 0);

    panel::Context panel_context{pc, state};
    calibration::Context c = panel::screens_context(panel_context);
    calibration::put_back_driver_settings(c);
    std::array<uint8_t, driver::kBlockBytes> after{};
    ASSERT_EQ(device::QM4471_INI(pc, after), 0);
    EXPECT_TRUE(std::equal(before.begin(), before.begin() + driver::kSettingsFileBytes, after.begin()));
  }
}

}  // namespace
