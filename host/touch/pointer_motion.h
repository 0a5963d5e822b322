// How far a mouse motion moves the pointer. A mouse motion is a relative
// move in mickeys, the mouse's own counts, from a mouse beside the panel
// (PointerInput::mouse_motion); a touch puts the pointer under the finger
// and is never scaled.
//
// Per axis: the acceleration profile in force first multiplies a quick
// motion (many mickeys in one report), then the speed of the axis scales
// it: speed 20 (100%) moves one pointer position per mickey, speed 10 half
// as far, speed 1 a twentieth. What a move leaves over below one position
// is kept for the next, so slow motions move the pointer too.
//
//   profile   x2 from     x3 from   (mickeys in one report)
//   1 slow      8           -
//   2 medium    5          12
//   3 fast      3           7
//   4 none      -           -
#pragma once

#include <cstdint>

#include "driver/raw_to_pointer.h"

namespace host::touch {

// `mickeys` after the profile (byte 6 of the block); a profile outside 1-4
// counts as none.
int accelerated(int mickeys, uint8_t profile);

class PointerMotion {
 public:
  struct Setting {
    uint8_t horizontal_speed, vertical_speed, acceleration;
  };
  // Full speed, no acceleration: a plain mouse driver's one position per mickey.
  static constexpr Setting kPlainMouse{20, 20, 4};

  // The pointer's move for a motion of (mickeys_x, mickeys_y).
  driver::Position move(int mickeys_x, int mickeys_y, Setting setting);
  // A reset forgets what was left over.
  void reset() { left_x_ = left_y_ = 0; }

 private:
  int left_x_ = 0, left_y_ = 0;  // in twentieths of a position
};

}  // namespace host::touch
