// The `buttons` command of session scripts, through the simulated driver to
// what a program polls on INT 33h: function 3 reports the held buttons with
// the touch, functions 5 and 6 count their presses and releases.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "host/pc/dos/program_exit.h"
#include "host/pc/machine/emulated_pc.h"
#include "host/touch/touch_driver.h"
#include "host/ui/headless_runner.h"
#include "host/ui/script.h"
#include "tests/support/program_run.h"

namespace {

// Writes only what changed: a look at or a write to the screen is
// activity, and the runner steps only once the program idles.
struct Shown {
  char cells[3] = {0, 0, 0};
  void show(host::EmulatedPc& pc, int which, char ch) {
    if (cells[which] == ch) return;
    cells[which] = ch;
    pc.poke8(pc::FarPtr{0xB800, static_cast<uint16_t>(which * 4)}, static_cast<uint8_t>(ch));
  }
};

// Polls like the control panel's loops do: a key, then the pointer. Shows
// function 3's buttons as a digit in cell 0, the right button's presses
// and releases (functions 5 and 6, button 1) counted in cells 2 and 4;
// ends at Esc.
void poll_program(host::EmulatedPc& pc) {
  int presses = 0, releases = 0;
  Shown shown;
  for (;;) {
    pc::Regs key{};
    key.ax = 0x0100;
    pc.intr(0x16, key);
    if (!(key.flags & 0x40)) {  // ZF clear: a key is waiting
      key.ax = 0;
      pc.intr(0x16, key);
      if ((key.ax & 0xFF) == 27) {
        pc::Regs end{};
        end.ax = 0x4C00;
        pc.intr(0x21, end);
      }
    }
    pc::Regs r{};
    r.ax = 3;
    pc.intr(0x33, r);
    shown.show(pc, 0, static_cast<char>('0' + (r.bx & 7)));
    for (const uint16_t function : std::initializer_list<uint16_t>{5, 6}) {
      pc::Regs c{};
      c.ax = function;
      c.bx = 1;
      pc.intr(0x33, c);
      (function == 5 ? presses : releases) += c.bx;
    }
    shown.show(pc, 1, static_cast<char>('0' + presses % 10));
    shown.show(pc, 2, static_cast<char>('0' + releases % 10));
  }
}

TEST(ScriptButtons, HeldButtonsReachTheProgramBesideTheTouch) {
  test_support::TempFolder dir;
  host::EmulatedPc pc(host::PcConfig{dir.path(), true, true});
  std::ostringstream warnings, diagnostics;
  host::touch::TouchDriver driver(host::touch::DriverKind::Touch, host::touch::PanelOptions{}, pc, dir.path(), warnings);
  pc.install_int33(&driver);
  pc.set_pointer_input(&driver);

  std::string error;
  const auto script = host::parse_script(
      "buttons right\n"
      "expect-at 0 0 \"2 1 0\"\n"
      "buttons left,middle\n"
      "expect-at 0 0 \"5 1 1\"\n"       // right let go, left and middle down
      "buttons none\n"
      "expect-at 0 0 \"0 1 1\"\n"
      "touch 0.5 0.5\n"
      "buttons right\n"
      "expect-at 0 0 \"3 2 1\"\n"       // the touch and the right button: state 3
      "lift\n"
      "expect-at 0 0 \"2 2 1\"\n"       // the right button still held
      "buttons none\n"
      "expect-at 0 0 \"0 2 2\"\n"
      "key Esc\n",
      error);
  ASSERT_TRUE(script) << error;
  host::RunnerOptions options;
  options.drive_c = dir.path();
  options.diagnostics = &diagnostics;
  host::HeadlessRunner runner(*script, options);
  pc.set_hooks(&runner);
  const int status = host::status_of_run([&] { poll_program(pc); });
  EXPECT_EQ(runner.finish(pc, status), 0) << diagnostics.str();
  pc.set_hooks(nullptr);
}

}  // namespace
