/*
 * Calls INT 33h with every register but AX and BX zero.
 */
#include "pc/mouse_call.h"

#include "pc/interrupts.h"

namespace pc {

Regs mouse_call(Machine& m, uint16_t function, uint16_t bx) {
  Regs r;
  r.ax = function;
  r.bx = bx;
  m.intr(kMouse, r);
  return r;
}

}  // namespace pc
