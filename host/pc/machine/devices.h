// Devices attached to the emulated PC from outside host/pc: the resident
// mouse or touch driver on INT 33h, and the pointing surface the frontends feed.
#pragma once

#include <cstdint>
#include <cstring>
#include <optional>

#include "host/pc/machine/driver_news.h"
#include "host/pc/machine/memory.h"
#include "pc/machine.h"

namespace host {

class EmulatedPc;

// The BIOS data a pointer's extent is worked out from, as one key: the
// video mode, the columns (with the byte after them, read together) and
// the last row. `bda`: the data area's first byte (0040:0000h).
inline uint64_t screen_data_key(const uint8_t* bda) {
  uint32_t mode_and_columns = 0;
  std::memcpy(&mode_and_columns, bda + 0x49, sizeof mode_and_columns);
  return mode_and_columns | uint64_t{bda[0x84]} << 32;
}

// A resident driver hooked on INT 33h.
class Int33Handler {
 public:
  virtual ~Int33Handler() = default;
  virtual void int33(EmulatedPc&, pc::Regs&) = 0;

  // The status poll (AX=0003h) of an input loop where nothing happens,
  // answered by the PC without calling the driver: the driver offers the
  // answer it has just given twice running (an idle poll) and withdraws it
  // at whatever could change it in the driver (any call, any input); the
  // PC looks at what changes behind the driver's back, the writes into its
  // block and the BIOS data of the screen's extent. False: nothing valid
  // on offer, the driver answers itself.
  bool repeat_status(Memory& memory, pc::Regs& r) const {
    const Repeat& k = repeat_;
    if (!k.valid || memory.counted_writes() != k.writes || screen_data_key(memory.ram(0x400)) != k.screen) return false;
    r.bx = k.bx;
    r.cx = k.cx;
    r.dx = k.dx;
    return true;
  }

 protected:
  void offer_repeat(Memory& memory, uint16_t bx, uint16_t cx, uint16_t dx) {
    repeat_ = Repeat{memory.counted_writes(), screen_data_key(memory.ram(0x400)), bx, cx, dx, true};
  }
  void withdraw_repeat() { repeat_.valid = false; }

 private:
  struct Repeat {
    uint64_t writes = 0, screen = 0;
    uint16_t bx = 0, cx = 0, dx = 0;
    bool valid = false;
  };
  Repeat repeat_;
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
