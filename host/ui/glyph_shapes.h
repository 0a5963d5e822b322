// Characters whose shapes a program redefined, shown in a terminal as the
// nearest Unicode block or line character: the terminal has only its own
// font, so a glyph is matched by its bitmap against a set of shapes that
// terminal fonts draw reliably (blocks, halves, eighths along the edges,
// quadrants, shades, box lines).
#pragma once

#include <cstdint>
#include <span>

namespace host {

// Which shapes the terminal's font has: a terminal emulator's fonts have
// all of them; the Linux console's font has only code page 437's (blocks,
// halves, shades, box lines), not the eighths and quadrants.
enum class ShapeSet { unicode, code_page_437 };

// From TERM (may be null): the Linux console's names give code_page_437.
ShapeSet detect_shape_set(const char* term);

// `rows`: the glyph, one byte a scan line from the top, bit 7 the leftmost
// pixel; any height from 1 to 32. Both glyph and shapes are compared a little
// blurred, so a line one pixel off its place still finds its shape. A shape
// that reaches the left or right edge of the cell is never taken for a glyph
// that leaves that edge empty: cells side by side stay apart where the
// program drew them apart (a lamp of two characters stays a lamp).
char32_t nearest_shape(std::span<const uint8_t> rows, ShapeSet shapes = ShapeSet::unicode);

// The character a terminal shows glyph `rows` of `code` with: code page
// 437's where it is the ROM font's glyph at that height, else the nearest
// shape.
char32_t terminal_character(uint8_t code, std::span<const uint8_t> rows, ShapeSet shapes = ShapeSet::unicode);

// The ROM font's glyph of `code` at character height `height`, the fonts
// of other heights taken from the 16-line one row by row. 32 bytes, the rows
// beyond the height zero.
void rom_glyph(uint8_t code, int height, std::span<uint8_t, 32> out);

}  // namespace host
