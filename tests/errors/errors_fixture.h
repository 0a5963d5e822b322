// The error handler's tests stand on an emulated PC in 80x25 colour text
// with the control panel's variables over it. Keys are pressed as a user
// presses them: one at a time, once the error box is on the screen.
#pragma once

#include "state/active_routine.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <initializer_list>
#include <string>

#include "device/bios_video.h"
#include "errors/error_system.h"
#include "host/pc/dos/program_exit.h"
#include "host/pc/machine/clock.h"
#include "host/pc/machine/keyboard.h"
#include "pc/forwarding_machine.h"
#include "pc/key_names.h"
#include "state/context.h"
#include "state/state.h"
#include "tests/device/emulated_pc_fixture.h"

namespace errors_test {

// A machine in front of the emulated PC whose DOS refuses one function the
// next `times` it is called, with carry set and `error`, as a failure made
// for tests of the handler; whose VESA BIOS is missing when `vesa` is false.
class RefusingMachine final : public pc::ForwardingMachine {
 public:
  explicit RefusingMachine(pc::Machine& pc) : ForwardingMachine(pc) {}

  void refuse(uint8_t function, uint16_t error, int times = 1) {
    function_ = function;
    error_ = error;
    times_ = times;
  }
  bool vesa = true;
  bool failed_for_tests() override { return refused_last_ || target().failed_for_tests(); }

  void intr(uint8_t vector, pc::Regs& r) override {
    if (vector == 0x21) refused_last_ = false;
    if (vector == 0x21 && r.ah() == function_ && times_ > 0) {
      --times_;
      r.ax = error_;
      r.set_carry(true);
      refused_last_ = true;
      return;
    }
    if (vector == 0x10 && r.ah() == 0x4F && !vesa) return;  // no VESA BIOS: registers as they went in
    target().intr(vector, r);
  }

 private:
  uint8_t function_ = 0;
  uint16_t error_ = 0;
  int times_ = 0;
  bool refused_last_ = false;
};

class ErrorsTest : public core_test::EmulatedPcTest {
 protected:
  ErrorsTest() {
    device::SET_VMODE(pc, 3);
    pc.set_hooks(&hooks_);
  }
  // A routine stopped by the test's throw leaves its frame on the chain (the
  // core has no unwinding of its own): start each test with none, as each
  // run of the program does.
  ~ErrorsTest() override {
    pc.set_hooks(nullptr);
    errors::innermost_routine() = nullptr;
  }

  // Keys for the box, each pressed once the box shows and waits.
  void answer(std::initializer_list<const char*> names) {
    for (const char* n : names) answers_.push_back(n);
  }
  // Keys typed ahead at once, before anything is on the screen.
  void type_ahead(const char* name) { pc.keyboard().push(*pc::key_from_name(name)); }

  // Runs `body`; true when it was left waiting for a key with no answer to come.
  template <typename Body>
  bool runs_out_of_keys(Body body) {
    try {
      body();
      return false;
    } catch (const host::ProgramStopped&) {
      return true;
    }
  }
  // The status the program ended with inside `body`, or -1 when `body` came back.
  template <typename Body>
  int exit_status(Body body) {
    try {
      body();
    } catch (const host::ProgramExit& e) {
      return e.status;
    }
    return -1;
  }

  std::string screen() { return pc.text_screen().text(); }

  RefusingMachine machine{pc};
  panel::State state;
  panel::Context c{machine, state};

 private:
  static bool box_shows(host::EmulatedPc& p) { return p.text_screen().text().find(" Quit ") != std::string::npos; }

  // Idle: an answer when the box is up, else time moves on a tick at a time
  // (the alarm's tones end), and a long wait means a wait for a key.
  core_test::IdleHooks hooks_{[this](host::EmulatedPc& p) {
    if (p.keyboard().pending()) {
      idle_ticks_ = 0;
      return;
    }
    if (!answers_.empty() && box_shows(p)) {
      p.keyboard().push(*pc::key_from_name(answers_.front()));
      answers_.pop_front();
      idle_ticks_ = 0;
      return;
    }
    if (++idle_ticks_ > kTicksToWait) {
      idle_ticks_ = 0;
      answers_.clear();
      throw host::ProgramStopped{0};
    }
    p.charge(p.clock().next_tick_ns() - p.clock().now_ns() + 1);
  }};
  static constexpr int kTicksToWait = 100;
  std::deque<std::string> answers_;
  int idle_ticks_ = 0;
};

// With DEFERROR in force, as the program runs from its start.
class HandlerTest : public ErrorsTest {
 protected:
  HandlerTest() { errors::MYERRORSYS(c); }
};

}  // namespace errors_test
