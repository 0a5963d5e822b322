/*
 * Turns the text screen into UTF-8 and brings texts drawn as pixels into reach of the same
 * reading. with_noted_texts works on its own copy of the screen and fills blank cells only, so its
 * result can go through screen_row_utf8 or screen_utf8 like a text mode's. noted_text_has skips
 * the grid and searches the joined lines themselves.
 */
#include "host/ui/screen_text.h"

#include <algorithm>
#include <cmath>

#include "host/base/cp437.h"
#include "host/ui/terminal_utf8.h"
#include "host/ui/text_lines.h"

namespace host {

std::string screen_row_utf8(const TextScreen& screen, int row) {
  std::string out;
  // A row off the screen reads as empty text, while a blank row on it gives one space a column.
  if (row < 0 || row >= screen.rows) return out;
  for (int col = 0; col < screen.cols; ++col) {
    const uint8_t ch = screen.at(row, col).ch;
    // Blank and NUL cells read as spaces, as they look.
    append_utf8(out, ch == 0 || ch == 0xFF ? U' ' : cp437_to_unicode(ch));
  }
  return out;
}

std::string screen_utf8(const TextScreen& screen) {
  std::string out;
  for (int row = 0; row < screen.rows; ++row) {
    std::string line = screen_row_utf8(screen, row);
    while (!line.empty() && line.back() == ' ') line.pop_back();
    out += line;
    out += '\n';
  }
  return out;
}

}  // namespace host

namespace host {

TextScreen with_noted_texts(TextScreen screen, const ScreenNotes& notes) {
  if (screen.text_mode || notes.texts.empty() || notes.width <= 0 || notes.height <= 0) return screen;
  if (!screen.bios_cells) {
    screen.cols = std::max(notes.width / 8, 1);
    screen.rows = std::max(notes.height / (notes.height <= 200 ? 8 : 16), 1);
    screen.cells.assign(static_cast<size_t>(screen.cols) * static_cast<size_t>(screen.rows), ScreenCell{' ', 0});
    screen.bios_cells = true;
  }
  // A BIOS grid with fewer cells than its size claims is left alone, since the writes below index
  // by rows and columns.
  if (screen.cells.size() < static_cast<size_t>(screen.cols) * static_cast<size_t>(screen.rows)) return screen;
  const double cell_width = static_cast<double>(notes.width) / screen.cols;
  const double cell_height = static_cast<double>(notes.height) / screen.rows;
  for (const TextLine& line : text_lines(notes.texts)) {
    // The middle of the glyphs picks the row: with 16-pixel cells, a line at y 100 and 16 high has
    // its middle at 108, which is row 6.
    const int row = static_cast<int>(std::floor((line.y + line.cell_height / 2.0) / cell_height));
    if (row < 0 || row >= screen.rows) continue;
    // Each word in the cell under its first letter, so that the cells are
    // where the glass shows it; a word never runs into the one before.
    int col = 0, end = 0;
    for (std::size_t i = 0; i < line.text.size(); ++i) {
      const char c = line.text[i];
      if (c == ' ') continue;
      if (i == 0 || line.text[i - 1] == ' ') {
        col = static_cast<int>(std::lround((line.x + static_cast<double>(i) * line.cell_width) / cell_width));
        // `end` is the column after the last letter, so one blank stays between words: after a
        // word ending in column 9 the next starts at 11 or later.
        if (i > 0) col = std::max(col, end + 1);
      }
      if (col >= 0 && col < screen.cols) {
        ScreenCell& cell = screen.cells[static_cast<size_t>(row * screen.cols + col)];
        // What the BIOS wrote wins over a noted text.
        const bool blank = cell.ch == ' ' || cell.ch == 0 || cell.ch == 0xFF;
        if (blank) cell = ScreenCell{static_cast<uint8_t>(c), 0x0F};
      }
      // The column advances for letters off the grid or over taken cells too, so the rest of the
      // word keeps its place.
      end = ++col;
    }
  }
  return screen;
}

bool noted_text_has(const ScreenNotes& notes, std::string_view text) {
  for (const TextLine& line : text_lines(notes.texts)) {
    std::string utf8;
    // The notes hold code page 437 bytes, while the text looked for is UTF-8.
    for (const char c : line.text) append_utf8(utf8, cp437_to_unicode(static_cast<uint8_t>(c)));
    if (utf8.find(text) != std::string::npos) return true;
  }
  return false;
}

}  // namespace host
