/*
 * Holds a character and colour for each cell of a text grid, in one flat array, page after page.
 * The size set by reset is what all bounds tests go by: outside it a write is dropped and a read
 * gives a blank. Writes and scrolls change the array in place.
 */
#include "host/pc/bios/character_shadow.h"

#include <algorithm>

namespace host {

namespace {
constexpr ScreenCell blank(uint8_t colour) { return ScreenCell{' ', colour}; }
}  // namespace

void CharacterShadow::reset(uint8_t pages, uint8_t cols, uint8_t rows) {
  pages_ = pages;
  cols_ = cols;
  rows_ = rows;
  cells_.assign(static_cast<size_t>(pages) * cols * rows, blank(0));
}

void CharacterShadow::fit(uint8_t pages, uint8_t cols, uint8_t rows) {
  if (pages != pages_ || cols != cols_ || rows != rows_) reset(pages, cols, rows);
}

ScreenCell* CharacterShadow::cell(uint8_t page, int row, int col) {
  if (page >= pages_ || row < 0 || row >= rows_ || col < 0 || col >= cols_) return nullptr;
  return &cells_[index(page, row, col)];
}

ScreenCell CharacterShadow::at(uint8_t page, int row, int col) const {
  if (page >= pages_ || row < 0 || row >= rows_ || col < 0 || col >= cols_) return blank(0);
  return cells_[index(page, row, col)];
}

void CharacterShadow::write(uint8_t page, uint8_t row, uint8_t col, uint8_t ch, uint8_t colour, uint16_t count,
                            bool xored) {
  ScreenCell* first = cell(page, row, col);
  if (!first) return;
  // Cells left up to the end of the page, so a long count runs on over row ends but not into the
  // next page: with 25 rows of 40, row 24 and column 38 leave 1 * 40 - 38 = 2.
  const size_t left = static_cast<size_t>(rows_ - row) * cols_ - col;
  ScreenCell* const end = first + std::min<size_t>(count, left);
  // Only the same glyph in the same colour cancels itself; in another
  // colour its dots take that colour's bits and stay.
  for (ScreenCell* c = first; c < end; ++c)
    *c = xored && c->ch == ch && c->attr == colour ? blank(c->attr) : ScreenCell{ch, colour};
}

void CharacterShadow::scroll(uint8_t page, bool up, uint8_t lines, uint8_t colour, uint8_t top, uint8_t left,
                             uint8_t bottom, uint8_t right) {
  // With an empty grid, rows_ - 1 would wrap to 255 and the clamps below would clamp nothing.
  if (page >= pages_ || rows_ == 0 || cols_ == 0) return;
  bottom = std::min<uint8_t>(bottom, static_cast<uint8_t>(rows_ - 1));
  right = std::min<uint8_t>(right, static_cast<uint8_t>(cols_ - 1));
  if (top > bottom || left > right) return;
  const int height = bottom - top + 1;
  if (lines == 0 || lines > height) lines = static_cast<uint8_t>(height);
  for (int i = 0; i < height; ++i) {
    // Rows are filled from the end the text moves towards, so each source row is read before it is
    // overwritten: up by 1 in rows 0-24, row 0 takes row 1, and row 24 finds 25 past the bottom
    // and turns blank.
    const int row = up ? top + i : bottom - i;
    const int from = up ? row + lines : row - lines;
    const bool free = up ? from > bottom : from < top;
    // Every row and column here is inside the grid (clamped above).
    for (int col = left; col <= right; ++col)
      cells_[index(page, row, col)] = free ? blank(colour) : cells_[index(page, from, col)];
  }
}

}  // namespace host
