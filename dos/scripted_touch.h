// The scripted touch: how KEYFEED hands the touch lines of its script to
// the resident test driver. TOUCHDRV keeps these six bytes in its data
// segment and gives their address through INT 33h function 80FFh (AX 0,
// ES:BX the address; a driver without it leaves AX as it was). KEYFEED
// writes them from its timer tick, raw words first; TOUCHDRV reads them at
// every call of functions 3 and 8003h, so a touch and a lift between two
// polls are both seen, in their order.
#pragma once

#include <cstddef>
#include <cstdint>

namespace dos {

inline constexpr uint16_t kScriptedTouchFunction = 0x80FF;

struct ScriptedTouch {
  uint16_t raw_x = 0, raw_y = 0;  // the converter words of the touch
  uint8_t touched = 0;            // 1 while the finger is on the glass
  uint8_t downs = 0;              // counts the touches: a new one when it changes
};
static_assert(sizeof(ScriptedTouch) == 6);

inline constexpr uint16_t kTouchedOffset = offsetof(ScriptedTouch, touched), kDownsOffset = offsetof(ScriptedTouch, downs);

}  // namespace dos
