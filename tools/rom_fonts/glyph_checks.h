// Shape checks that any code page 437 face passes whatever its design: the
// block and shade characters, box-drawing corners, blanks and the letter A.
// A face in another code page, or glyphs in another order, fails them.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace rom_fonts {

// `font` holds 256 glyphs of `height` bytes, one byte per row, bit 7 the
// leftmost pixel. Returns a line per failed check; empty when all pass.
std::vector<std::string> check_cp437_shapes(std::span<const uint8_t> font, int height);

}  // namespace rom_fonts
