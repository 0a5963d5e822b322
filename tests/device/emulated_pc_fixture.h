// What the core's tests stand on: an emulated PC over a fresh drive C:, the
// DOS console copy, a driver on INT 33h whose answers a test sets, and a
// whole control-panel run, with or without keys, that reports its exit
// status.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "host/pc/dos/console_sink.h"
#include "host/pc/dos/program_exit.h"
#include "host/pc/machine/devices.h"
#include "host/pc/machine/emulated_pc.h"
#include "host/pc/machine/host_hooks.h"
#include "host/pc/machine/memory.h"
#include "panel/padconf.h"
#include "tests/device/screen_steps.h"
#include "tests/support/program_run.h"

namespace core_test {

// Everything the program wrote to DOS standard output and standard error.
class CapturedConsole : public host::ConsoleSink {
 public:
  void console_out(int handle, std::string_view bytes) override {
    (handle == 2 ? err : out).append(bytes);
  }
  std::string out;
  std::string err;
};

// A driver on INT 33h that answers as a test tells it and keeps every call.
// It serves the mouse functions the programs use and the touch extensions.
class ScriptedDriver : public host::Int33Handler {
 public:
  static constexpr pc::FarPtr kBlockAt{host::EmulatedPc::kDriverSegment, 0};

  uint16_t identity = 0x514D;  // 'Q' in AH, 'M' in AL
  uint16_t identity_bx = 0x1111, identity_cx = 0x2222, identity_dx = 0x3333;
  uint16_t block_answer = 0;    // AX of function 8006h
  uint16_t buttons_answer = 2;  // BX of function 0
  uint16_t buttons = 0;         // BX of function 3
  uint16_t x = 0, y = 0;        // CX, DX of function 3
  uint16_t raw_x = 0, raw_y = 0, raw_status = 0;
  uint16_t command_answer = 0;
  bool touch_extensions = true;  // false: a plain mouse driver
  // Called on each status poll (function 3), after the answer is given.
  std::function<void(ScriptedDriver&)> on_status;

  std::vector<pc::Regs> calls;  // registers as they came in

  void int33(host::EmulatedPc& pc, pc::Regs& r) override {
    calls.push_back(r);
    switch (r.ax) {
      case 0x0000: r.ax = 0xFFFF; r.bx = buttons_answer; return;
      case 0x0001: case 0x0002: return;
      case 0x0003:
        r.bx = buttons; r.cx = x; r.dx = y;
        if (on_status) on_status(*this);
        pc.idle_poll();  // a status poll finds nothing new unless the test changed it
        return;
      case 0x0005: case 0x0006: r.ax = 0; r.bx = 0; r.cx = 0; r.dx = 0; return;
      default: break;
    }
    if (!touch_extensions) return;  // registers come back as they went in
    switch (r.ax) {
      case 0x8000: r.ax = identity; r.bx = identity_bx; r.cx = identity_cx; r.dx = identity_dx; return;
      case 0x8003: r.bx = raw_status; r.cx = raw_x; r.dx = raw_y; return;
      case 0x8005: r.ax = command_answer; return;
      case 0x8006:
        r.ax = block_answer;
        if (block_answer == 0) { r.es = kBlockAt.seg; r.bx = kBlockAt.off; }
        return;
      default: return;
    }
  }

  // Calls made with the given AX.
  std::vector<pc::Regs> calls_of(uint16_t ax) const {
    std::vector<pc::Regs> found;
    for (const pc::Regs& r : calls)
      if (r.ax == ax) found.push_back(r);
    return found;
  }
};

// Runs `idle` each time the program sits polling with nothing new.
class IdleHooks : public host::HostHooks {
 public:
  explicit IdleHooks(std::function<void(host::EmulatedPc&)> idle) : idle_(std::move(idle)) {}
  void on_idle(host::EmulatedPc& pc) override { idle_(pc); }
  void on_tick(host::EmulatedPc&) override {}

 private:
  std::function<void(host::EmulatedPc&)> idle_;
};

class EmulatedPcTest : public ::testing::Test {
 protected:
  EmulatedPcTest() { pc.set_console_sink(&console); }

  // Puts bytes into PC memory.
  void poke_bytes(pc::FarPtr at, const std::vector<uint8_t>& bytes) { pc.write(at, bytes); }
  std::vector<uint8_t> peek_bytes(pc::FarPtr at, size_t count) {
    std::vector<uint8_t> bytes(count);
    pc.read(at, bytes);
    return bytes;
  }

  // The names of the files on drive C:, sorted; and drive C: emptied.
  std::vector<std::string> drive_c_files() const {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(drive_c.path()))
      names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  void empty_drive_c() {
    for (const auto& e : std::filesystem::directory_iterator(drive_c.path())) std::filesystem::remove(e.path());
  }

  // Runs the whole control panel (on the PC, or through a machine in front
  // of it); its exit status.
  int run_padconf() { return run_padconf(pc); }
  int run_padconf(pc::Machine& m) {
    try {
      panel::PADCONF(m);
    } catch (const host::ProgramExit& e) {
      return e.status;
    }
    ADD_FAILURE() << "PADCONF came back instead of ending through DOS";
    return -1;
  }
  // The same with a user at the keyboard (screen_steps.h): its exit status,
  // or StepFeeder's kStillRunning or kGaveUp.
  int run_padconf(std::vector<Step> steps) {
    StepFeeder feeder(std::move(steps));
    return feeder.run(pc, [&] { panel::PADCONF(pc); });
  }

  test_support::TempFolder drive_c;
  host::EmulatedPc pc{host::PcConfig{drive_c.path()}};
  CapturedConsole console;
};

// The emulated PC with the scripted driver on INT 33h.
class ScriptedDriverTest : public EmulatedPcTest {
 protected:
  ScriptedDriverTest() { pc.install_int33(&driver); }
  ScriptedDriver driver;
};

}  // namespace core_test
