/*
 * Polls the keyboard and the pointer until the touch test ends. The outer loop waits for a press
 * on the label; the inner one follows that press until a lift, a slide off or Esc. `ended` carries
 * the outcome back to the outer loop.
 */
#include "calibration/label_press.h"

#include <array>

#include "console/key_input.h"
#include "console/tone.h"
#include "device/byte_words.h"
#include "device/pointer.h"

namespace calibration {
namespace {

constexpr int kLeftButtonAlone = 1;

struct PointerState {
  int y, x, buttons;
};

PointerState pointer_state(pc::Machine& m) {
  std::array<uint8_t, kPointerStateBytes> b{};
  device::MOUSE_STAT(m, b);
  return PointerState{word_at(b, 0), word_at(b, 2), word_at(b, 4)};
}

}  // namespace

void wait_for_the_label(pc::Machine& m, const LabelArea& area, LiftOnLabel lift, LabelView& label) {
  device::MOUSE_ON(m);
  for (;;) {
    if (console::key_now(m) == console::key::kEsc) break;
    PointerState p = pointer_state(m);
    if (p.buttons != kLeftButtonAlone || !area.contains(p.x, p.y)) continue;
    console::tone(m, 1000, 1);
    label.show_pressed();
    bool ended = false;
    while (p.buttons == kLeftButtonAlone) {
      // Esc ends the test even while the finger rests on the label.
      if (console::key_now(m) == console::key::kEsc) {
        ended = true;
        break;
      }
      p = pointer_state(m);
      // Checked before the button, so a finger already outside the area when it lifts counts as a
      // slide off and the test goes on.
      if (!area.contains(p.x, p.y)) break;
      if (p.buttons != kLeftButtonAlone) {
        console::tone(m, 500, 1);
        if (lift == LiftOnLabel::kEndsTheTest) {
          ended = true;
        } else {
          console::stuff_keys(m, "\x1B");  // read at the next check: the label is put back first
        }
      }
    }
    // Leaves with the label still drawn pressed; in the other mode an Esc during the press puts it
    // back at rest first.
    if (ended && lift == LiftOnLabel::kEndsTheTest) break;
    label.show_at_rest();
    if (ended) break;
  }
  device::MOUSE_OFF(m);
}

}  // namespace calibration
