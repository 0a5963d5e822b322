// The touch test's wait, shared by the cell screens and the pixel screen:
// the pointer follows the finger until Esc is pressed or the "[ESC]" label
// is touched and the finger lifted on it. A press on the label shows it
// pressed; sliding off puts it back at rest and the test goes on.
#pragma once

#include <cstdint>

#include "pc/machine.h"

namespace calibration {

// The label's area in pointer coordinates, inclusive; each bound is a
// numerator over `denominator`, since the cell height of some modes is no
// whole number of pointer units (350 lines over 43 rows).
struct LabelArea {
  int32_t y_low, y_high, x_low, x_high, denominator = 1;

  bool contains(int x, int y) const {
    const int32_t yy = static_cast<int32_t>(y) * denominator, xx = static_cast<int32_t>(x) * denominator;
    return yy >= y_low && yy <= y_high && xx >= x_low && xx <= x_high;
  }
};

// How the screen draws its label; the pointer is hidden around each drawing.
class LabelView {
 public:
  virtual void show_pressed() = 0;
  virtual void show_at_rest() = 0;

 protected:
  ~LabelView() = default;
};

// What a lift on the label does: end the test at once (the cell screens),
// or put an Esc into the keyboard buffer, which ends it at the next check
// once the label is back at rest (the pixel screen).
enum class LiftOnLabel : uint8_t { kEndsTheTest, kPutsEscIntoTheBuffer };

// Shows the pointer, waits, hides the pointer. Only a press of the first
// button alone (button state 1) counts; Esc also ends the test while the
// finger rests on the label; every other key is read and ignored.
void wait_for_the_label(pc::Machine& m, const LabelArea& area, LiftOnLabel lift, LabelView& label);

}  // namespace calibration
