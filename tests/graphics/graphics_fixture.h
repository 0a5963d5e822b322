// What the graphics tests stand on: an emulated PC over a fresh drive C:, set
// up as a test asks (VESA BIOS or none, window granularity...), seen through
// a Machine that keeps a log of the window moves and BIOS calls, and the
// graphics state the routines work on.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "graphics/context.h"
#include "graphics/video_mode.h"
#include "host/pc/bios/vesa_options.h"
#include "host/pc/machine/emulated_pc.h"
#include "host/pc/video/vga.h"
#include "pc/forwarding_machine.h"
#include "pc/machine.h"
#include "tests/support/program_run.h"

namespace graphics_test {

// Forwards everything to the emulated PC and logs how the window moved.
class LoggingMachine final : public pc::ForwardingMachine {
 public:

  struct WindowMove {
    uint8_t window;  // BL
    uint16_t bank;   // DX
    bool far_called;
    friend bool operator==(const WindowMove&, const WindowMove&) = default;
  };
  struct Interrupt {
    uint8_t vector;
    pc::Regs in, out;
  };

  explicit LoggingMachine(host::EmulatedPc& pc) : ForwardingMachine(pc) {}

  void intr(uint8_t vector, pc::Regs& r) override {
    const pc::Regs in = r;
    if (vector == 0x10 && r.ax == 0x4F05 && r.bh() == 0) window_moves.push_back({r.bl(), r.dx, false});
    if (!(answer && answer(vector, r))) target().intr(vector, r);
    if (after) after(vector, in, r);
    interrupts.push_back({vector, in, r});
  }
  void far_call(pc::FarPtr at, pc::Regs& r) override {
    window_moves.push_back({r.bl(), r.dx, true});
    target().far_call(at, r);
  }
  pc::FarPtr resident(uint16_t bytes) override { return give_resident ? target().resident(bytes) : pc::FarPtr{}; }

  // Interrupts on `vector` with that AX.
  std::vector<Interrupt> calls(uint8_t vector, uint16_t ax) const {
    std::vector<Interrupt> found;
    for (const Interrupt& i : interrupts)
      if (i.vector == vector && i.in.ax == ax) found.push_back(i);
    return found;
  }
  void forget() {
    window_moves.clear();
    interrupts.clear();
  }

  std::vector<WindowMove> window_moves;
  std::vector<Interrupt> interrupts;
  // A BIOS of another make, where a test needs one: `answer` may answer a
  // call in the PC's place (true: answered), `after` may change what came back.
  std::function<bool(uint8_t vector, pc::Regs&)> answer;
  std::function<void(uint8_t vector, const pc::Regs& in, pc::Regs& out)> after;
  bool give_resident = true;  // false: a PC without a resident block
};

class GraphicsTest : public ::testing::Test {
 protected:
  GraphicsTest() { restart([](host::PcConfig&) {}); }

  // A freshly powered-on PC set up by `setup`, and graphics state from zero.
  void restart(const std::function<void(host::PcConfig&)>& setup) {
    machine.reset();
    emulated.reset();
    host::PcConfig config{drive_c.path()};
    setup(config);
    emulated = std::make_unique<host::EmulatedPc>(config);
    machine = std::make_unique<LoggingMachine>(*emulated);
    state = graphics::State{};
  }

  // A PC with the VESA BIOS set up so, in `mode`, with the log cleared.
  void start_in(uint16_t mode, const host::VesaOptions& vesa = {}) {
    restart([&](host::PcConfig& config) { config.vesa_options = vesa; });
    ASSERT_EQ(SET_VIDEO(c(), mode), 0) << std::hex << mode;
    machine->forget();
  }
  static host::VesaOptions granularity(uint16_t kb) {
    host::VesaOptions vesa;
    vesa.granularity_kb = kb;
    return vesa;
  }

  graphics::Context c() { return graphics::Context{*machine, state}; }
  host::EmulatedPc& pc() { return *emulated; }
  LoggingMachine& m() { return *machine; }

  // Video memory as the display reads it: a byte of one plane, or a byte of
  // the linear memory the VESA modes show.
  uint8_t plane_byte(int plane, uint32_t offset) { return emulated->vga().plane_byte(plane, offset); }
  uint8_t video_byte(uint32_t linear) { return emulated->vga().memory_byte(linear); }

  // Pixels of the 256-colour mode in force, one byte each, rows one pixel
  // width apart: straight in video memory in the VESA modes, spread over the
  // four planes by chain 4 in mode 13h.
  uint8_t pixel(int y, int x) {
    const auto at = static_cast<uint32_t>(y * state.video.width + x);
    const host::Vga& vga = emulated->vga();
    if (vga.extensions().linear_access() || !vga.sequencer().chain4()) return video_byte(at);
    return vga.plane_byte(static_cast<int>(at & 3), at & ~3u);
  }
  // Sets a pixel straight through both windows, without the routines under
  // test, and puts the windows back where they were, as the BIOS does
  // after drawing (the routines keep the bank they left the window at).
  void paint(int y, int x, uint8_t colour) {
    const uint32_t linear = static_cast<uint32_t>(y * state.video.width + x);
    const uint32_t step = state.video.granularity == 0 ? 0x10000u : state.video.granularity;
    uint16_t was[2];
    for (uint16_t window = 0; window < 2; ++window) {
      was[window] = int10(0x4F05, static_cast<uint16_t>(0x0100 | window)).dx;
      int10(0x4F05, window, 0, static_cast<uint16_t>(linear / step));
    }
    emulated->poke8(pc::FarPtr{0xA000, static_cast<uint16_t>(linear % step)}, colour);
    for (uint16_t window = 0; window < 2; ++window) int10(0x4F05, window, 0, was[window]);
  }
  void paint_area(int top, int left, int bottom, int right, uint8_t colour) {
    for (int y = top; y <= bottom; ++y)
      for (int x = left; x <= right; ++x) paint(y, x, colour);
  }
  // The pixels of a rectangle, row by row.
  std::vector<uint8_t> area(int top, int left, int bottom, int right) {
    std::vector<uint8_t> bytes;
    for (int y = top; y <= bottom; ++y)
      for (int x = left; x <= right; ++x) bytes.push_back(pixel(y, x));
    return bytes;
  }
  // Every pixel of the screen that is not 0, as (x, y).
  std::vector<std::pair<int, int>> lit_pixels() {
    std::vector<std::pair<int, int>> lit;
    for (int y = 0; y < state.video.height; ++y)
      for (int x = 0; x < state.video.width; ++x)
        if (pixel(y, x) != 0) lit.emplace_back(x, y);
    return lit;
  }

  std::vector<uint8_t> peek_bytes(pc::FarPtr at, size_t count) {
    std::vector<uint8_t> bytes(count);
    emulated->read(at, bytes);
    return bytes;
  }

  // One BIOS call as a test makes it.
  pc::Regs int10(uint16_t ax, uint16_t bx = 0, uint16_t cx = 0, uint16_t dx = 0) {
    pc::Regs r;
    r.ax = ax;
    r.bx = bx;
    r.cx = cx;
    r.dx = dx;
    emulated->intr(0x10, r);
    return r;
  }

  test_support::TempFolder drive_c;
  std::unique_ptr<host::EmulatedPc> emulated;
  std::unique_ptr<LoggingMachine> machine;
  graphics::State state;
};

}  // namespace graphics_test
