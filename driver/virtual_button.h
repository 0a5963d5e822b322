// Click generation: how touching and lifting become the left button, by the
// virtual button mode in force when the finger came down.
//   1 stream      down while touched
//   2 lift off    a click (press and release) when the finger lifts
//   3 touch down  a click when the finger comes down
//   4 drag drop   down while touched, released at the lift
// Programs poll the button state (function 3), so a press is held for them
// until one poll has seen it: a click or a quick tap is never lost between
// two polls.
#pragma once

#include <cstdint>

namespace driver {

struct ButtonChange {
  bool pressed = false;   // the left button went down
  bool released = false;  // and/or came up (both: a click)
};

class VirtualButton {
 public:
  ButtonChange touch_down(uint8_t mode);
  ButtonChange lift();

  // The left button bit as function 3 reports it; the poll consumes a held
  // press so the next one sees the button as it now is.
  uint16_t poll() {
    const uint16_t bits = state();
    unseen_press_ = false;
    return bits;
  }
  // The same without consuming anything (functions 5 and 6).
  uint16_t state() const { return (held_ || unseen_press_) ? 1 : 0; }

  // Function 0: presses not seen yet are forgotten; a finger still down
  // keeps a streamed button down.
  void reset() { unseen_press_ = false; }

 private:
  uint8_t mode_ = 1;  // of the touch in progress
  bool held_ = false;
  bool unseen_press_ = false;
};

}  // namespace driver
