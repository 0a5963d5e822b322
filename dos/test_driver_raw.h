// What the resident test driver (TOUCHDRV.EXE) makes of the mouse for
// function 8003h: raw samples as a touch panel's converter would give them.
// Plain C++ without the PC, so that the host can check it against the
// simulated driver. The setting block and its commands, and the screen's
// extent in pointer coordinates, are the driver contract's (driver/).
#pragma once

#include <cstdint>

namespace dos::test_driver {

// Function 8003h from mouse function 3: the pointer position within the
// screen's extent in pointer coordinates, spread over raw values 0..1023,
// and status word 8 while the left button (the touch) is down.
struct RawSample {
  uint16_t x = 0, y = 0, status = 0;
};
RawSample raw_from_pointer(uint16_t x, uint16_t y, uint16_t buttons, uint16_t width, uint16_t height);

}  // namespace dos::test_driver
