/*
 * Builds the notice as plain lines, then centres them in an otherwise empty frame, cutting
 * whatever does not fit.
 */
#include "host/ui/terminal_too_small.h"

#include <algorithm>

namespace host {

// The order matters: too_small_frame highlights the first line and drops lines from the end on a
// short terminal.
std::vector<std::string> too_small_message(int screen_cols, int screen_rows, int cols, int rows) {
  const auto size = [](int c, int r) { return std::to_string(c) + "x" + std::to_string(r); };
  return {
      "Terminal too small",
      size(screen_cols, screen_rows) + " needed, this one is " + size(cols, rows),
      "Keys still reach the program",
  };
}

TerminalFrame too_small_frame(int screen_cols, int screen_rows, int cols, int rows) {
  // Negative sizes become an empty frame, and then no line is drawn.
  TerminalFrame frame(std::max(cols, 0), std::max(rows, 0));
  const std::vector<std::string> lines = too_small_message(screen_cols, screen_rows, cols, rows);
  const int count = std::min(static_cast<int>(lines.size()), frame.rows);
  const int top = (frame.rows - count) / 2;
  for (int i = 0; i < count; ++i) {
    const std::string& line = lines[static_cast<size_t>(i)];
    const int length = std::min(static_cast<int>(line.size()), frame.cols);
    // The 18 characters of the heading start at column 31 of 80.
    const int left = (frame.cols - length) / 2;
    for (int c = 0; c < length; ++c) {
      TerminalCell& cell = frame.at(top + i, left + c);
      cell.ch = static_cast<unsigned char>(line[static_cast<size_t>(c)]);
      cell.inverse = i == 0;  // the heading stands out in any terminal
    }
  }
  return frame;
}

}  // namespace host
