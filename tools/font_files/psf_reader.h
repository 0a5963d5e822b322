// Console fonts in PSF (versions 1 and 2), as the Debian console font
// packages ship them.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "tools/font_files/glyph.h"

namespace fonts {

// The font in code page 437 order. With a Unicode table in the file each
// code takes the glyph that the table gives its character, so a font laid
// out in another order still comes out right; without one the first 256
// glyphs are taken as they stand. Nothing, with `error` set, for a file that
// is not PSF or is cut short.
std::optional<CodePageFont> read_psf(std::span<const uint8_t> data, std::string& error);

}  // namespace fonts
