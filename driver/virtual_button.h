// Click generation: how touching and lifting become the left button, by the
// virtual button mode in force when the finger came down.
//   1 stream      down while touched
//   2 lift off    a click (press and release) when the finger lifts
//   3 touch down  a click when the finger comes down
//   4 drag drop   down while touched, released at the lift
// Programs poll the button state (function 3), so a press is held for them
// until one poll has seen it: a click or a quick tap is never lost between
// two polls. The click of the lift off and touch down modes is held longer,
// for kClickTicks BIOS clock ticks: a program that answers a press in two
// polls (the first moves the focus to the touched element's group, the
// next presses the element) sees it in both, as it sees a finger that
// stays down in stream mode.
#pragma once

#include <cstdint>

namespace driver {

struct ButtonChange {
  bool pressed = false;   // the left button went down
  bool released = false;  // and/or came up (both: a click)
};

// Clock ticks a click stays down for polls: the click shows from the touch
// (or lift) until the BIOS tick count has moved on by this much, 55 to
// 110 ms, or the next touch comes, and in any case until one poll has
// seen it.
inline constexpr uint16_t kClickTicks = 2;

// `now` is the BIOS tick count (the double word at 0040:006Ch) at each call.
class VirtualButton {
 public:
  ButtonChange touch_down(uint8_t mode, uint32_t now);
  ButtonChange lift(uint32_t now);

  // The left button bit as function 3 reports it; the poll consumes a held
  // press so the next one sees the button as it now is.
  uint16_t poll(uint32_t now) {
    const uint16_t bits = state(now);
    unseen_press_ = false;
    click_ = click_shown(now);
    return bits;
  }
  // The same without consuming anything (functions 5 and 6).
  uint16_t state(uint32_t now) const { return (held_ || unseen_press_ || click_shown(now)) ? 1 : 0; }
  // Up with nothing pending: a poll then answers 0 and changes nothing,
  // whatever the time.
  bool idle() const { return !held_ && !unseen_press_ && !click_; }

  // Function 0: presses not seen yet are forgotten, a click with them; a
  // finger still down keeps a streamed button down.
  void reset() {
    unseen_press_ = false;
    click_ = false;
  }

 private:
  void click(uint32_t now);
  // An unsigned difference: the count's reset at midnight ends a click
  // rather than keeping it down.
  bool click_shown(uint32_t now) const { return click_ && now - click_tick_ < kClickTicks; }

  uint8_t mode_ = 1;  // of the touch in progress
  bool held_ = false;
  bool unseen_press_ = false;
  bool click_ = false;       // a click of the lift off or touch down mode
  uint32_t click_tick_ = 0;  // the tick count when it came
};

}  // namespace driver
