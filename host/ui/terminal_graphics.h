// Graphics modes in the terminal: the screen's picture scaled into the
// terminal with half-block cells. Each cell shows two pixels, one above the
// other, as an upper half block with the upper pixel's colour in front and
// the lower pixel's behind; a terminal cell being about twice as tall as it
// is wide, those two pixels are square and the picture keeps its shape.
#pragma once

#include "host/pc/frame.h"
#include "host/ui/terminal_frame.h"
#include "host/ui/terminal_input.h"

namespace host {

// Where the picture lies in the terminal: `col`, `row` of its top left cell,
// `width` in cells and `height` in half cells (two a cell row).
struct PictureArea {
  int col = 0, row = 0;
  int width = 0, height = 0;
  int cell_rows() const { return (height + 1) / 2; }
  friend bool operator==(const PictureArea&, const PictureArea&) = default;
};

// The largest area of the picture's shape that fits a terminal of `cols` x
// `rows`, centred. A picture larger than the terminal is made smaller by any
// factor; a smaller one grows only by whole factors, so its pixels stay
// sharp. Empty when either side has no size.
PictureArea picture_area(int picture_width, int picture_height, int cols, int rows);

// The picture resized to `width` x `height`: each new pixel the average of
// the old ones it covers, weighted by how much of each it covers, so thin
// lines and small text fade rather than vanish or flicker.
Frame scaled_picture(const Frame& picture, int width, int height);

// The whole terminal: the picture in its area, plain blank cells around it.
TerminalFrame frame_from_picture(const Frame& picture, int cols, int rows);

// For a terminal without colours: each half cell of the picture light or
// dark, drawn with block characters in the terminal's own two colours.
void picture_in_two_levels(TerminalFrame& frame);

// The glass position, as fractions of the picture, of a terminal cell: the
// middle of the part of the cell that shows the picture. Cells outside the
// picture are taken to its nearest edge, as the whole picture is the glass.
PointerFraction picture_fraction(const PictureArea& area, int row, int col);

}  // namespace host
