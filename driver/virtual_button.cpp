#include "driver/virtual_button.h"

#include "driver/block_layout.h"

namespace driver {

void VirtualButton::click(uint32_t now) {
  unseen_press_ = true;
  click_ = true;
  click_tick_ = now;
}

// The mode is taken when the finger comes down and kept for the whole touch,
// so a mode change during a touch cannot leave the button stuck down. A
// new touch ends the hold of the click before it (a press no poll has seen
// yet is still seen): the finger is where the program must look now.
ButtonChange VirtualButton::touch_down(uint8_t mode, uint32_t now) {
  mode_ = setting_valid(kVirtualButton, mode) ? mode : kStreamMode;
  click_ = false;
  switch (mode_) {
    case kTouchDownMode:
      click(now);
      return ButtonChange{true, true};
    case kLiftOffMode:
      return ButtonChange{};
    default:  // stream, drag drop
      held_ = true;
      unseen_press_ = true;
      return ButtonChange{true, false};
  }
}

ButtonChange VirtualButton::lift(uint32_t now) {
  switch (mode_) {
    case kLiftOffMode:
      click(now);
      return ButtonChange{true, true};
    case kTouchDownMode:
      return ButtonChange{};
    default:
      if (!held_) return ButtonChange{};
      held_ = false;
      return ButtonChange{false, true};
  }
}

}  // namespace driver
