// A freshly powered-on emulated PC with an empty drive C:, and short ways
// to call its BIOS the way a program does.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "host/pc/machine/emulated_pc.h"
#include "host/pc/machine/memory.h"

namespace host::testing {

// Gives each test a PC of its own, with a fresh temporary folder as drive C:. The path is declared
// before the PC because members are built in that order and the PC's settings need it. call()
// loads the registers, raises the interrupt and returns them as the BIOS left them.
class PcTest : public ::testing::Test {
 protected:
  explicit PcTest(bool colour_display = true) : drive_c_(make_drive()), pc_(PcConfig{drive_c_, true, colour_display}) {}
  ~PcTest() override {
    // With an error code, a failed removal does not throw out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(drive_c_, ignored);
  }

  pc::Regs int10(uint16_t ax, uint16_t bx = 0, uint16_t cx = 0, uint16_t dx = 0) { return call(0x10, ax, bx, cx, dx); }
  pc::Regs int16(uint16_t ax, uint16_t cx = 0) { return call(0x16, ax, 0, cx, 0); }

  pc::Regs call(uint8_t vector, uint16_t ax, uint16_t bx = 0, uint16_t cx = 0, uint16_t dx = 0) {
    pc::Regs r;
    r.ax = ax;
    r.bx = bx;
    r.cx = cx;
    r.dx = dx;
    pc_.intr(vector, r);
    return r;
  }

  uint8_t bda8(uint16_t offset) { return pc_.memory().read8(0x400u + offset); }
  uint16_t bda16(uint16_t offset) { return pc_.memory().read16(0x400u + offset); }

  std::filesystem::path drive_c_;
  EmulatedPc pc_;

 private:
  static std::filesystem::path make_drive() {
    static int serial = 0;
    // The process id separates test programs running side by side, the serial the tests within
    // one.
    auto dir = std::filesystem::temp_directory_path() /
               ("host_pc_test_" + std::to_string(::getpid()) + "_" + std::to_string(serial++));
    std::filesystem::create_directories(dir);
    return dir;
  }
};

}  // namespace host::testing
