/*
 * Turns screen cells into UTF-8, one row at a time or the whole screen with trailing spaces cut.
 */
#include "host/ui/screen_text.h"

#include "host/ui/cp437.h"
#include "host/ui/terminal_utf8.h"

namespace host {

std::string screen_row_utf8(const TextScreen& screen, int row) {
  std::string out;
  // A row off the screen gives an empty string, while a blank row on it gives spaces.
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
    // A row left empty by the trimming still adds its newline, so line numbers match screen rows.
    std::string line = screen_row_utf8(screen, row);
    while (!line.empty() && line.back() == ' ') line.pop_back();
    out += line;
    out += '\n';
  }
  return out;
}

}  // namespace host
