// Devices attached to the emulated PC from outside host/pc: the resident
// mouse or touch driver on INT 33h, and the pointing surface the frontends feed.
#pragma once

#include "pc/machine.h"

namespace host {

class EmulatedPc;

// A resident driver hooked on INT 33h.
class Int33Handler {
 public:
  virtual ~Int33Handler() = default;
  virtual void int33(EmulatedPc&, pc::Regs&) = 0;
};

// Where frontends and scripts send pointer input. Positions are fractions of
// the screen (0..1 left to right, top to bottom); the touch panel covers the
// whole screen, so a touch and a mouse press at the same place agree.
class PointerInput {
 public:
  virtual ~PointerInput() = default;
  virtual void press(double fx, double fy) = 0;  // touch down, or drag to here
  virtual void release() = 0;                    // lift
  // A mouse moved by (dx, dy) mickeys, its own counts: how far that moves
  // the pointer is the driver's business. Ignored where no driver takes it.
  virtual void mouse_motion(int /*mickeys_x*/, int /*mickeys_y*/) {}
};

}  // namespace host
