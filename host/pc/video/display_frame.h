// What the display shows, pixel for pixel, read from the VGA's memory and
// registers as the display hardware reads them: text modes drawn with the
// glyphs of plane 2 (9-dot characters with their 9th column, blinking
// characters shown steady, the cursor not drawn), the CGA, planar and
// 256-colour layouts, and the packed and direct-colour VESA formats; every
// colour through the attribute controller's palette and the DAC.
//
// A frame has the mode's own resolution: 720x400 for an 80-column text
// mode, 320x200 for mode 13h (not the scan lines the monitor shows).
#pragma once

#include "host/pc/frame.h"

namespace host {

class Vga;

Frame display_frame(const Vga& vga);

// The colour a pixel of value `value` shows in the mode in force: through
// the DAC alone in the 256-colour modes, through the attribute palette and
// the DAC in the others.
Rgb pixel_value_colour(const Vga& vga, uint8_t value);

// The width and height display_frame(vga) has, without making its pixels.
FrameSize display_size(const Vga& vga);

// The parts, each for one way of reading video memory.
Frame display_text(const Vga& vga);
Frame display_vga_graphics(const Vga& vga);
Frame display_extended(const Vga& vga);
FrameSize vga_graphics_size(const Vga& vga);

}  // namespace host
