// Lines in the 256-colour modes, clipped to the recorded clip rectangle. Every
// pixel is written on its own: address, window positioning, store.
#pragma once

#include <cstdint>

#include "graphics/context.h"

namespace graphics {

// Row y from x1 to x2 (either order), left to right.
void horizontal_line(const Context& c, int16_t y, int16_t x1, int16_t x2, uint8_t colour, uint8_t operation);
// Column x from y1 to y2 (either order), top to bottom.
void vertical_line(const Context& c, int16_t x, int16_t y1, int16_t y2, uint8_t colour, uint8_t operation);

// A line from (y1, x1) to (y2, x2) in `colour` under a line write operation
// (0 XOR when left out; see write_operations.h). Horizontal and vertical
// lines are clamped to the clip rectangle; any other line is an integer
// Bresenham walk from the first point that ends on the second and skips each
// pixel outside the rectangle. Coordinates count by their low 16 bits,
// colour and operation by their low byte.
void LINE_256(const graphics::Context& c, int y1, int x1, int y2, int x2, int colour, int operation = 0);

}  // namespace graphics
