// Rectangles in the 256-colour modes: an outline of four clipped lines and,
// when asked, an interior filled row by row through the banked window.
#pragma once

#include "graphics/context.h"

namespace graphics {

// The optional arguments count by how many are given, as the program calls
// it: the outline alone under operation 3; with a fill colour, the interior
// is filled too; then the write operation for outline and fill (see
// write_operations.h); then a fill flag (0: no fill). Colours, operation and
// flag count by their low byte, coordinates by their low 16 bits; corners
// may come in any order. A box of one row or one column is a line and has
// no fill; a box two pixels wide or high has no interior.
void BOX_256(const graphics::Context& c, int y1, int x1, int y2, int x2, int border);
void BOX_256(const graphics::Context& c, int y1, int x1, int y2, int x2, int border, int fill);
void BOX_256(const graphics::Context& c, int y1, int x1, int y2, int x2, int border, int fill, int operation);
void BOX_256(const graphics::Context& c, int y1, int x1, int y2, int x2, int border, int fill, int operation,
             int fill_flag);

}  // namespace graphics
