// The error handler's tests stand on the console tests' emulated PC (80x25
// text, keys a test types ahead or presses later) with the control panel's
// variables over it and DEFERROR in force.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "errors/error_system.h"
#include "host/pc/program_exit.h"
#include "panel/context.h"
#include "panel/state.h"
#include "tests/console/console_fixture.h"
#include "tests/support/forwarding_machine.h"

namespace errors_test {

// A machine in front of the emulated PC whose DOS refuses one function the
// next `times` it is called, with carry set and `error`; whose VESA BIOS is
// missing when `vesa` is false.
class RefusingMachine final : public test_support::ForwardingMachine {
 public:
  explicit RefusingMachine(pc::Machine& pc) : ForwardingMachine(pc) {}

  void refuse(uint8_t function, uint16_t error, int times = 1) {
    function_ = function;
    error_ = error;
    times_ = times;
  }
  bool vesa = true;

  void intr(uint8_t vector, pc::Regs& r) override {
    if (vector == 0x21 && r.ah() == function_ && times_ > 0) {
      --times_;
      r.ax = error_;
      r.set_carry(true);
      return;
    }
    if (vector == 0x10 && r.ah() == 0x4F && !vesa) return;  // no VESA BIOS: registers as they went in
    target().intr(vector, r);
  }

 private:
  uint8_t function_ = 0;
  uint16_t error_ = 0;
  int times_ = 0;
};

class ErrorsTest : public console_test::ConsoleTest {
 protected:
  // The status the program ended with inside `body`, or -1 when `body`
  // came back.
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
};

// With DEFERROR in force, as the program runs from its start.
class HandlerTest : public ErrorsTest {
 protected:
  HandlerTest() { MYERRORSYS(c); }
};

}  // namespace errors_test
