// Short ways to call the emulated PC's video BIOS the way a program does.
#pragma once

#include <cstdint>

#include "host/pc/machine/emulated_pc.h"

namespace ui_test {

inline pc::Regs int10(host::EmulatedPc& pc, uint16_t ax, uint16_t bx = 0, uint16_t cx = 0, uint16_t dx = 0,
                      uint16_t es = 0, uint16_t bp = 0) {
  pc::Regs r{};
  r.ax = ax;
  r.bx = bx;
  r.cx = cx;
  r.dx = dx;
  r.es = es;
  r.bp = bp;
  pc.intr(0x10, r);
  return r;
}

// A standard mode through AH=00h, a VESA one (100h on) through AX=4F02h.
inline void set_mode(host::EmulatedPc& pc, uint16_t mode) {
  if (mode >= 0x100)
    int10(pc, 0x4F02, mode);
  else
    int10(pc, mode);
}

}  // namespace ui_test
