// The emulated PC with the simulated resident driver of the kind a test
// asks for, and the simulated panel under the finger.
#pragma once

#include <memory>
#include <sstream>

#include "host/touch/driver_factory.h"
#include "tests/device/emulated_pc_fixture.h"

namespace core_test {

class SimulatedDriverTest : public EmulatedPcTest {
 protected:
  ~SimulatedDriverTest() override {
    pc.install_int33(nullptr);
    pc.set_pointer_input(nullptr);
  }

  void start(host::touch::DriverKind kind = host::touch::DriverKind::Touch) {
    pc.install_int33(nullptr);
    pc.set_pointer_input(nullptr);
    driver = host::touch::make_driver(kind, host::touch::PanelOptions{}, pc, drive_c.path(), warnings);
    pc.install_int33(driver.get());
    pc.set_pointer_input(driver.get());
  }

  // A finger on the text cell (row, col) of an 80x25 screen, and lifted.
  void touch_cell(int row, int col) { pc.pointer_input()->press((col + 0.5) / 80, (row + 0.5) / 25); }
  void lift() { pc.pointer_input()->release(); }

  std::ostringstream warnings;
  std::unique_ptr<host::touch::TouchDriver> driver;
};

}  // namespace core_test
