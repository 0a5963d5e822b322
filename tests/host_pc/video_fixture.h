// An emulated PC for the video tests, built from a PcConfig a test may
// change first, and short ways to call INT 10h with a buffer, to look at
// video memory, the BIOS data area and the frame the display shows.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "host/pc/machine/emulated_pc.h"
#include "host/pc/machine/memory.h"
#include "host/pc/video/vga.h"
#include "tests/support/program_run.h"

namespace host::testing {

class VideoTest : public ::testing::Test {
 protected:
  static constexpr uint16_t kBufferSeg = 0x2000;  // where the tests' ES:DI buffers go

  VideoTest() { restart(); }

  void restart(const std::function<void(PcConfig&)>& setup = {}) {
    pc_.reset();
    PcConfig config{drive_c_.path()};
    if (setup) setup(config);
    pc_ = std::make_unique<EmulatedPc>(config);
  }

  EmulatedPc& pc() { return *pc_; }
  Vga& vga() { return pc_->vga(); }

  pc::Regs int10(uint16_t ax, uint16_t bx = 0, uint16_t cx = 0, uint16_t dx = 0, uint16_t es = 0, uint16_t di_bp = 0) {
    pc::Regs r;
    r.ax = ax;
    r.bx = bx;
    r.cx = cx;
    r.dx = dx;
    r.es = es;
    r.di = di_bp;
    r.bp = di_bp;
    pc_->intr(0x10, r);
    return r;
  }
  // AX=4F02h; the status in AX.
  uint16_t vbe_set(uint16_t mode) { return int10(0x4F02, mode).ax; }
  // A standard mode through AH=00h, a VESA one (100h on) through AX=4F02h, which must take it.
  void set_mode(uint16_t mode) {
    if (mode >= 0x100)
      ASSERT_EQ(vbe_set(mode), 0x004F);
    else
      int10(mode);
  }
  // A VESA block call with ES:DI at the test buffer; the block as it came back.
  std::vector<uint8_t> vbe_block(uint16_t ax, uint16_t cx, size_t bytes, pc::Regs* out = nullptr) {
    const pc::Regs r = int10(ax, 0, cx, 0, kBufferSeg, 0);
    if (out) *out = r;
    return read(pc::FarPtr{kBufferSeg, 0}, bytes);
  }

  std::vector<uint8_t> read(pc::FarPtr at, size_t n) {
    std::vector<uint8_t> bytes(n);
    pc_->read(at, bytes);
    return bytes;
  }
  void write(pc::FarPtr at, const std::vector<uint8_t>& bytes) { pc_->write(at, bytes); }
  uint8_t peek(uint32_t linear) { return pc_->memory().read8(linear); }
  void poke(uint32_t linear, uint8_t value) { pc_->memory().write8(linear, value); }

  uint8_t bda8(uint16_t offset) { return pc_->memory().read8(0x400u + offset); }
  uint16_t bda16(uint16_t offset) { return pc_->memory().read16(0x400u + offset); }
  pc::FarPtr vector(uint8_t n) { return pc::FarPtr{pc_->memory().read16(4u * n + 2), pc_->memory().read16(4u * n)}; }

  static uint16_t word(const std::vector<uint8_t>& b, size_t at) { return static_cast<uint16_t>(b[at] | b[at + 1] << 8); }
  static pc::FarPtr far(const std::vector<uint8_t>& b, size_t at) { return pc::FarPtr{word(b, at + 2), word(b, at)}; }

  // The RGB the DAC register shows.
  Rgb dac_rgb(uint8_t index) {
    const pc::Regs r = int10(0x1015, index);
    auto level = [](uint8_t v) { return static_cast<uint8_t>(v * 255 / 63); };
    return Rgb{level(r.dh()), level(r.ch()), level(r.cl())};
  }
  static Rgb pixel(const Frame& f, int x, int y) { return f.pixels[static_cast<size_t>(y * f.width + x)]; }

 private:
  test_support::TempFolder drive_c_;
  std::unique_ptr<EmulatedPc> pc_;
};

}  // namespace host::testing
