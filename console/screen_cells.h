// The text screen as cells (character and attribute) at row, column: text
// at a cell, filled rectangles, frames, cells saved and put back, regions
// cleared and scrolled. Cells are written straight into the video memory of
// the page on show, as the BIOS itself keeps them; the cursor does not move.
// Whatever falls outside the screen is left out.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "pc/machine.h"

namespace console {

// Edges of a frame in the order top-left, top, top-right, right,
// bottom-right, bottom, bottom-left, left; a ninth character fills the inside.
inline constexpr std::string_view kSingleFrame = "\xDA\xC4\xBF\xB3\xD9\xC4\xC0\xB3";
inline constexpr std::string_view kDoubleFrame = "\xC9\xCD\xBB\xBA\xBC\xCD\xC8\xBA";

inline constexpr std::size_t kBytesPerCell = 2;

struct CellRect {
  int top = 0, left = 0, bottom = 0, right = 0;  // inclusive

  constexpr int rows() const { return bottom - top + 1; }
  constexpr int columns() const { return right - left + 1; }
  constexpr std::size_t cells() const {
    return rows() > 0 && columns() > 0 ? static_cast<std::size_t>(rows()) * static_cast<std::size_t>(columns()) : 0;
  }
  constexpr std::size_t bytes() const { return cells() * kBytesPerCell; }
};

// Size of the text screen as the BIOS keeps it (80x25 when it keeps none).
struct ScreenSize {
  int rows = 25, columns = 80;
};
ScreenSize screen_size(pc::Machine& m);

// `text` from (row, column) in one attribute; it does not wrap.
void put_text(pc::Machine& m, int row, int column, std::string_view text, uint8_t attribute);
// `count` times `c` from (row, column).
void put_repeated(pc::Machine& m, int row, int column, char c, int count, uint8_t attribute);
// Every cell of the rectangle set to `c` in `attribute`.
void fill_cells(pc::Machine& m, const CellRect& rect, char c, uint8_t attribute);

// A frame on the rectangle's edge from eight edge characters (kSingleFrame,
// kDoubleFrame or any other); a ninth character, when given, fills the
// inside, otherwise the inside is left as it is.
void draw_frame(pc::Machine& m, const CellRect& rect, std::string_view edges, uint8_t attribute);

// The cells of the rectangle, row by row, character then attribute: 2 bytes
// a cell. `to` must hold rect.bytes(); returns false and copies nothing when
// it does not.
bool save_cells(pc::Machine& m, const CellRect& rect, std::span<uint8_t> to);
// Puts back what save_cells took from the same rectangle.
bool restore_cells(pc::Machine& m, const CellRect& rect, std::span<const uint8_t> from);

// Blanks the region in `attribute` (video BIOS scroll with 0 lines).
void clear_region(pc::Machine& m, const CellRect& rect, uint8_t attribute);
// Moves the region's contents up by `lines`; the rows that come in at the
// bottom are blank in `attribute`.
void scroll_region_up(pc::Machine& m, const CellRect& rect, int lines, uint8_t attribute);
// The whole screen.
CellRect whole_screen(pc::Machine& m);

}  // namespace console
