// The standard mouse functions of INT 33h. The resident touch driver serves
// them too, so a touch arrives as a left-button press at the touched place.
#pragma once

#include <cstdint>
#include <span>

#include "pc/machine.h"

inline constexpr uint16_t kPointerStateBytes = 6;  // y, x, button bits

namespace device {

// Resets the driver (function 0): the number of buttons, 0 when no driver answers.
int16_t MOUSE_INIT(pc::Machine& m);
void MOUSE_ON(pc::Machine& m);
void MOUSE_OFF(pc::Machine& m);
// Pointer state (function 3): DX, CX, BX as little-endian words at 0, 2, 4.
void MOUSE_STAT(pc::Machine& m, std::span<uint8_t> buffer);
// Clears the press and release counters of all three buttons, then waits,
// without a time limit, until nothing is down. Always 0.
int16_t MOUSE_ZERO(pc::Machine& m);
// The same steps as MOUSE_ZERO, under the name the menu uses after a touch.
int16_t TOUCH_ZERO(pc::Machine& m);

}  // namespace device
