// Devices attached to the emulated PC from outside host/pc: the resident
// mouse or touch driver on INT 33h, and the pointing surface the frontends feed.
#pragma once

#include <cstdint>
#include <optional>

#include "host/pc/machine/driver_news.h"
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
  // A mouse over the glass, nothing touching: the pointer rests where a
  // touch there would put it.
  virtual void hover(double /*fx*/, double /*fy*/) {}
  // Buttons held besides the touch, as mouse function 3 reports them
  // (1 left, 2 right, 4 middle): a mouse's buttons next to the finger.
  virtual void hold_buttons(uint16_t /*bits*/) {}

  // The pointer as the driver shows it, for frontends that draw it: where it
  // is and the size of the screen, both in the driver's pointer coordinates.
  struct Shown {
    int x = 0, y = 0;
    int width = 0, height = 0;
    friend bool operator==(const Shown&, const Shown&) = default;
  };
  // Nothing while the pointer is hidden.
  virtual std::optional<Shown> shown_pointer() const { return std::nullopt; }
  // What the driver has to tell the user (driver_news.h); nothing from a
  // driver without a settings file or calibration.
  virtual DriverNews news() const { return {}; }
};

}  // namespace host
