// X11 bitmap fonts in PCF, as the Debian X font packages ship them. Used
// for faces whose encoding is code page 437 itself (the ibm437 fonts), so
// the font's own character codes are the code page's.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "tools/font_files/glyph.h"

namespace fonts {

// Codes 0-255 of the font, each drawn into a cell of the font's character
// width and ascent + descent, at its bearing and on the common baseline.
// Nothing, with `error` set, for a file that is not PCF, is damaged, or is
// not a fixed-width font.
std::optional<CodePageFont> read_pcf(std::span<const uint8_t> data, std::string& error);

}  // namespace fonts
