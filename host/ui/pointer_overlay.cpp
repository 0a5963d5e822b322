/*
 * Maps the pointer's position onto a grid of cells and inverts the cell it falls in, on a text
 * screen or on a terminal frame holding a picture. A pointer outside the grid draws nothing.
 */
#include "host/ui/pointer_overlay.h"

namespace host {
namespace {

Rgb inverted(Rgb c) { return Rgb{static_cast<uint8_t>(255 - c.r), static_cast<uint8_t>(255 - c.g), static_cast<uint8_t>(255 - c.b)}; }

}  // namespace

// Scales by proportion: x 320 of 640 over 80 columns is column 40, and x 640 gives 80, which is
// refused. The row and column may be written even when the result is false.
bool pointer_cell(const PointerInput::Shown& pointer, int rows, int cols, int& row, int& col) {
  if (pointer.width <= 0 || pointer.height <= 0 || pointer.x < 0 || pointer.y < 0) return false;
  col = static_cast<int>(static_cast<long>(pointer.x) * cols / pointer.width);
  row = static_cast<int>(static_cast<long>(pointer.y) * rows / pointer.height);
  return row < rows && col < cols;
}

void draw_text_pointer(TextScreen& screen, const PointerInput::Shown& pointer) {
  int row = 0, col = 0;
  if (!screen.text_mode || !pointer_cell(pointer, screen.rows, screen.cols, row, col)) return;
  const size_t index = static_cast<size_t>(row) * static_cast<size_t>(screen.cols) + static_cast<size_t>(col);
  if (index < screen.cells.size()) screen.cells[index].attr = pointer_attribute(screen.cells[index].attr);
}

void draw_picture_pointer(TerminalFrame& frame, const PictureArea& area, const PointerInput::Shown& pointer) {
  int half_row = 0, col = 0;
  if (!pointer_cell(pointer, area.height, area.width, half_row, col)) return;
  // The area's height counts half rows, two to a terminal row, so half row 5 lies in the area's
  // row 2.
  const int row = area.row + half_row / 2;
  col += area.col;
  if (row < 0 || row >= frame.rows || col < 0 || col >= frame.cols) return;
  TerminalCell& cell = frame.at(row, col);
  if (cell.plain) return;
  cell.fg = inverted(cell.fg);
  cell.bg = inverted(cell.bg);
}

}  // namespace host
