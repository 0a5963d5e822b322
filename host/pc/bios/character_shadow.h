// The characters the video BIOS drew in a graphics mode, cell by cell of
// the BIOS's character grid: the pixels alone no longer tell which character
// a cell shows, and frontends and scripts want the screen as text in every
// mode. Only the BIOS's own character services change it (AH=09h, 0Ah,
// 0Eh, scrolling and clearing with AH=06h/07h, a mode set); pixels drawn
// by any other means (AH=0Ch, direct video memory writes, the VESA
// windows) leave it as it was, so a cell keeps its character until the BIOS
// writes or clears that cell again, even where a program has drawn over it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "host/pc/text_screen.h"

namespace host {

class CharacterShadow {
 public:
  // Blank cells on every page, in a grid of `cols` x `rows`.
  void reset(uint8_t pages, uint8_t cols, uint8_t rows);
  // Blanks everything when the grid is not `pages` of `cols` x `rows` (the
  // character generator changed the row count): the old cells no longer
  // lie under the new ones.
  void fit(uint8_t pages, uint8_t cols, uint8_t rows);

  // `count` cells from (`row`, `col`) on, to the end of the page at most.
  // An exclusive-or write of the character a cell already shows, in the
  // colour it shows it in, takes it away again, as it does on the glass;
  // any other exclusive-or write shows the new character.
  void write(uint8_t page, uint8_t row, uint8_t col, uint8_t ch, uint8_t colour, uint16_t count, bool xored);
  // The window's rows move by `lines` (0: all of them) up or down; the
  // rows left free are blank in `colour`.
  void scroll(uint8_t page, bool up, uint8_t lines, uint8_t colour, uint8_t top, uint8_t left, uint8_t bottom,
              uint8_t right);

  int cols() const { return cols_; }
  int rows() const { return rows_; }
  // Blank outside the grid.
  ScreenCell at(uint8_t page, int row, int col) const;

 private:
  ScreenCell* cell(uint8_t page, int row, int col);
  // Where a cell inside the grid is kept in cells_.
  size_t index(uint8_t page, int row, int col) const {
    return (static_cast<size_t>(page) * rows_ + static_cast<size_t>(row)) * cols_ + static_cast<size_t>(col);
  }

  uint8_t pages_ = 0, cols_ = 0, rows_ = 0;
  std::vector<ScreenCell> cells_;  // pages * rows * cols, page by page, row by row
};

}  // namespace host
