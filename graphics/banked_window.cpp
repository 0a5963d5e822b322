/*
 * Moves the banked window through the mode's far routine or the video interrupt, and records the
 * bank only when every move was reported done.
 */
#include "graphics/banked_window.h"
#include "pc/interrupts.h"

namespace graphics {

namespace {

constexpr uint16_t kVbeDone = 0x004F;

// Whether the card reported the move done.
bool move_one_window(const Context& c, uint8_t window, uint16_t bank) {
  pc::Regs r;
  r.ax = 0x4F05;
  r.bx = window;  // BH = 0: set the position
  r.dx = bank;
  const pc::FarPtr routine = c.s.video.window_function;
  if (routine.is_null())
    c.m.intr(pc::kVideo, r);
  else
    c.m.far_call(routine, r);
  return r.ax == kVbeDone;
}

}  // namespace

void move_window(const Context& c, uint16_t bank) {
  VideoState& v = c.s.video;
  bool done = move_one_window(c, v.write_window, bank);
  // The call stands before `&& done`, so the read window moves even after the write window's move
  // failed.
  if (v.read_window != v.write_window) done = move_one_window(c, v.read_window, bank) && done;
  v.current_bank = done ? bank : kBankUnknown;
}

}  // namespace graphics
