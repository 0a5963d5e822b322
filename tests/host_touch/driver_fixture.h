// An emulated PC with a fresh drive C: and the simulated driver on INT 33h,
// called the way a program calls it.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "host/pc/machine/emulated_pc.h"
#include "host/pc/machine/memory.h"
#include "host/pc/machine/speaker.h"
#include "host/touch/driver_factory.h"
#include "tests/support/program_run.h"

namespace host::touch::testing {

using namespace ::driver;

struct Status {
  int x = 0, y = 0, buttons = 0;
  friend bool operator==(const Status&, const Status&) = default;
  friend std::ostream& operator<<(std::ostream& os, const Status& s) {
    return os << "(x " << s.x << ", y " << s.y << ", buttons " << s.buttons << ")";
  }
};

class DriverTest : public ::testing::Test {
 protected:
  DriverTest() : pc_(PcConfig{drive_.path(), true, true}) {}

  // A driver of the kind, over a panel mounted as `panel` says.
  TouchDriver& start(DriverKind kind = DriverKind::Touch, const char* panel = "") {
    std::string error;
    const auto options = parse_panel_options(panel, error);
    EXPECT_TRUE(options) << error;
    pc_.install_int33(nullptr);
    driver_ = make_driver(kind, options.value_or(PanelOptions{}), pc_, drive_.path(), warnings_);
    pc_.install_int33(driver_.get());
    pc_.set_pointer_input(driver_.get());
    return *driver_;
  }

  pc::Regs int33(uint16_t ax, uint16_t bx = 0, uint16_t cx = 0, uint16_t dx = 0, uint16_t si = 0, uint16_t di = 0) {
    pc::Regs r;
    r.ax = ax, r.bx = bx, r.cx = cx, r.dx = dx, r.si = si, r.di = di;
    pc_.intr(0x33, r);
    return r;
  }
  uint16_t command(uint16_t code, uint16_t v1, uint16_t v2 = 0, uint16_t v3 = 0, uint16_t v4 = 0) {
    return int33(0x8005, code, v2, v1, v3, v4).ax;
  }
  Status status() {
    const pc::Regs r = int33(3);
    return Status{static_cast<int16_t>(r.cx), static_cast<int16_t>(r.dx), r.bx};
  }
  void set_mode(uint8_t mode) {
    pc::Regs r;
    r.ax = mode;
    pc_.intr(0x10, r);
  }
  // What a mode set leaves in the BIOS data area, for modes whose whole
  // setting is not the point of the test.
  void set_bda_mode(uint8_t mode, uint16_t cols, uint8_t rows) {
    pc_.memory().write8(0x449, mode);
    pc_.memory().write16(0x44A, cols);
    pc_.memory().write8(0x484, static_cast<uint8_t>(rows - 1));
  }

  void touch(double fx, double fy) { pc_.pointer_input()->press(fx, fy); }
  void lift() { pc_.pointer_input()->release(); }
  // A touch at the centre of a text cell of a screen of `cols` x `rows`.
  void touch_cell(int row, int col, int cols = 80, int rows = 25) {
    touch((col + 0.5) / cols, (row + 0.5) / rows);
  }

  // The first bytes of the block in PC memory, as the program copies it.
  std::vector<uint8_t> block_in_memory(size_t bytes = driver::kBlockBytes) {
    std::vector<uint8_t> out(bytes);
    pc_.read(TouchDriver::block_address(), out);
    return out;
  }

  test_support::TempFolder drive_;
  EmulatedPc pc_;
  std::ostringstream warnings_;
  std::unique_ptr<TouchDriver> driver_;
};

}  // namespace host::touch::testing
