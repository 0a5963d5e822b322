// One call of the mouse driver on INT 33h (the touch driver answers the
// standard functions too).
#pragma once

#include <cstdint>

#include "pc/machine.h"

namespace pc {

// AX the function, BX its argument; the registers the driver answered with.
Regs mouse_call(Machine& m, uint16_t function, uint16_t bx = 0);

}  // namespace pc
