#include "graphics/banked_window.h"
#include "pc/interrupts.h"

namespace graphics {

namespace {

void move_window(const Context& c, uint8_t window, uint16_t bank) {
  pc::Regs r;
  r.ax = 0x4F05;
  r.bx = window;  // BH = 0: set the position
  r.dx = bank;
  const pc::FarPtr routine = c.s.video.window_function;
  if (routine.is_null())
    c.m.intr(pc::kVideo, r);
  else
    c.m.far_call(routine, r);
}

}  // namespace

void position_window(const Context& c, uint16_t bank) {
  VideoState& v = c.s.video;
  v.current_bank = bank;
  move_window(c, v.write_window, bank);
  if (v.read_window != v.write_window) move_window(c, v.read_window, bank);
}

}  // namespace graphics
