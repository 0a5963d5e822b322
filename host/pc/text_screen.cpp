/*
 * Flattens the cell grid into plain strings, leaving attributes out; text() joins what row_text()
 * gives for each row.
 */
#include "host/pc/text_screen.h"

namespace host {

std::string TextScreen::row_text(int row) const {
  std::string text;
  // A row outside the grid gives an empty string, since at() checks no bounds.
  if (row < 0 || row >= rows) return text;
  text.reserve(static_cast<size_t>(cols));
  for (int col = 0; col < cols; ++col) text.push_back(static_cast<char>(at(row, col).ch));
  return text;
}

std::string TextScreen::text() const {
  std::string all;
  all.reserve(static_cast<size_t>(rows * (cols + 1)));
  for (int row = 0; row < rows; ++row) {
    all += row_text(row);
    all.push_back('\n');
  }
  return all;
}

}  // namespace host
