/*
 * Reaches the mouse driver through one INT 33h call per routine, except that MOUSE_ZERO goes
 * through three buttons and then polls.
 */
#include "device/pointer.h"

#include <array>

#include "device/byte_words.h"
#include "pc/mouse_call.h"

namespace {

using pc::mouse_call;

}  // namespace

namespace device {

int16_t MOUSE_INIT(pc::Machine& m) {
  const pc::Regs r = mouse_call(m, 0);
  // AX of 0 means that no driver answered, and BX is then no button count.
  return r.ax == 0 ? 0 : static_cast<int16_t>(r.bx);
}

void MOUSE_ON(pc::Machine& m) { mouse_call(m, 1); }

void MOUSE_OFF(pc::Machine& m) { mouse_call(m, 2); }

void MOUSE_STAT(pc::Machine& m, std::span<uint8_t> buffer) {
  const pc::Regs r = mouse_call(m, 3);
  std::array<uint8_t, kPointerStateBytes> state{};
  put_word(state, 0, r.dx);
  put_word(state, 2, r.cx);
  put_word(state, 4, r.bx);
  for (std::size_t i = 0; i < buffer.size() && i < state.size(); ++i) buffer[i] = state[i];
}

int16_t MOUSE_ZERO(pc::Machine& m) {
  for (uint16_t button = 0; button < 3; ++button) {
    // Asking for a button's count also resets it in the driver, so the answers are dropped.
    mouse_call(m, 5, button);
    mouse_call(m, 6, button);
  }
  // BX goes in as 0, so a missing driver (registers come back unchanged)
  // reads as nothing down.
  while (mouse_call(m, 3).bx != 0) {
  }
  return 0;
}

int16_t TOUCH_ZERO(pc::Machine& m) { return MOUSE_ZERO(m); }

}  // namespace device
