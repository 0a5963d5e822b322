// Private copies of the BIOS graphics fonts, changed glyph by glyph and
// installed for the graphics modes: the whole font of INT 43h for the
// EGA/VGA modes (GF_*), the upper 128 characters of INT 1Fh for the CGA
// modes (XF_*). Both share one descriptor and one buffer, the 4096-byte
// private font buffer kept in the PC's resident block; a caller uses one of
// the two at a time.
#pragma once

#include <cstdint>
#include <span>

#include "graphics/context.h"

namespace graphics {

// Where the private font buffer lies in PC memory; null when the PC has no
// resident block, and then nothing is copied, changed or installed.
pc::FarPtr font_buffer(pc::Machine& m);

// Copies the current graphics font (INT 10h AX=1130h BH=01h) into the
// private buffer, height x 256 bytes of it, as far as the buffer holds, and
// keeps its address, height and last screen row. The height.
int16_t GF_INIT(const graphics::Context& c);
// Puts `glyph` in place of the glyph of `code` (low byte) in the private
// buffer, at code x height; whatever would pass the buffer's end is dropped.
void GF_LOAD(const graphics::Context& c, int code, std::span<const uint8_t> glyph);
// Installs the private buffer as the graphics font (INT 10h AX=1121h) with
// the height and the screen rows GF_INIT found.
void GF_STARTUP(const graphics::Context& c);

// As GF_INIT with the font of INT 1Fh (BH=00h), height x 128 bytes.
int16_t XF_INIT(const graphics::Context& c);
// As GF_LOAD for codes 128-255, at (code - 128) x height; a lower code lies
// outside the buffer and changes nothing.
void XF_LOAD(const graphics::Context& c, int code, std::span<const uint8_t> glyph);
// Points INT 1Fh at the private buffer (INT 10h AX=1120h).
void XF_STARTUP(const graphics::Context& c);
// Points INT 1Fh back at the font address the last XF_INIT or GF_INIT found.
void XF_RESET(const graphics::Context& c);

}  // namespace graphics
