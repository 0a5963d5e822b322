// The size of the screen in the driver's pointer coordinates, as mouse
// drivers count them (one code for the simulated and the resident test
// driver): 8 per character cell in text modes (16 across a
// 40-column mode, which keeps 640 positions across), the pixels of the
// standard graphics modes with 640 across the 320-pixel modes.
#pragma once

#include <cstdint>

namespace driver {

struct PointerExtent {
  int width = 640;
  int height = 200;
  friend bool operator==(const PointerExtent&, const PointerExtent&) = default;
};

// `mode` is the BIOS data area's mode byte (0040:0049h), `columns` its word
// at 0040:004Ah and `last_row` its byte at 0040:0084h (rows - 1).
// A VESA mode does not show in the mode byte; for a mode number the standard
// BIOS does not have, the size is that of the video-mode row whose record is
// in force (`row_in_force`, 1..43), which the control panel sets before it
// switches into a VESA mode. Failing that, the text rule applies.
PointerExtent pointer_extent(uint8_t mode, uint16_t columns, uint8_t last_row, int row_in_force);

}  // namespace driver
