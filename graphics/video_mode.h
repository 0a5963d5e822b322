// Mode changes through the VESA BIOS, and what is recorded of the mode set:
// its geometry, its memory window arrangement and the clip rectangle.
#pragma once

#include <cstdint>

#include "graphics/context.h"

// Mode information block fields the recording reads.
inline constexpr uint16_t kWinAAttributesAt = 2;
inline constexpr uint16_t kWinBAttributesAt = 3;
inline constexpr uint16_t kWinGranularityAt = 4;   // kilobytes, 16 bits
inline constexpr uint16_t kWinFuncPtrAt = 12;      // offset, then segment at 14

namespace graphics {

// Sets `mode` (its low 16 bits, unchanged: standard modes such as 03h take
// the same call) with INT 10h AX=4F02h. 0 when the BIOS answered 004Fh and
// the mode is recorded; otherwise the BIOS's AX as it came back, and the
// record stays as it was.
int16_t SET_VIDEO(const graphics::Context& c, int mode);
// SET_VIDEO with mode 03h.
int16_t TEXT8025(const graphics::Context& c);
// Blanks the text screen from row 0, column 0 to the recorded last row and
// last column with one scroll call; the attribute is 0, or the low byte of
// the one given.
void TCLEAR(const graphics::Context& c);
void TCLEAR(const graphics::Context& c, int attribute);

}  // namespace graphics
