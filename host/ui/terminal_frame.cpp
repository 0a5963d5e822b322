/*
 * Builds the grid of terminal cells that shows a snapshot of the emulated screen.
 * frame_from_screen() makes a frame of the size asked for, fills the top left part that frame and
 * screen share through terminal_cell(), then sets the cursor. Cells beyond the screen keep their
 * defaults, and a screen not in text mode gets only a centred note.
 */
#include "host/ui/terminal_frame.h"

#include <algorithm>
#include <string_view>

#include "host/base/cp437.h"

namespace host {

TerminalCell terminal_cell(const TextScreen& screen, const ScreenCell& source, const CharacterTable* characters) {
  // With blinking off, attribute bit 7 is the fourth bit of the background.
  const int background_mask = screen.blink_enabled ? 0x07 : 0x0F;
  TerminalCell cell;
  cell.ch = characters ? characters->at(source.ch, source.attr) : cp437_to_unicode(source.ch);
  cell.fg = screen.colours[source.attr & 0x0F];
  // Attribute 0x9F gives background 1 and a blinking cell with blinking on, background 9 and a
  // steady cell with it off.
  cell.bg = screen.colours[(source.attr >> 4) & background_mask];
  cell.blink = screen.blink_enabled && (source.attr & 0x80) != 0;
  cell.plain = false;
  return cell;
}

namespace {

void draw_graphics_note(TerminalFrame& frame) {
  constexpr std::string_view kNote = "graphics mode";
  const int width = static_cast<int>(kNote.size());
  // A frame too narrow for the whole note gets none, which also keeps col from going negative.
  if (frame.rows == 0 || frame.cols < width) return;
  const int row = frame.rows / 2;
  const int col = (frame.cols - width) / 2;
  for (int i = 0; i < width; ++i) frame.at(row, col + i).ch = static_cast<char32_t>(kNote[i]);
}

}  // namespace

// cells is sized from the clamped members, not the arguments, so cols and rows must stay declared
// before it.
TerminalFrame::TerminalFrame(int c, int r)
    : cols(std::max(c, 0)), rows(std::max(r, 0)), cells(static_cast<size_t>(cols) * rows) {}

TerminalFrame frame_from_screen(const TextScreen& screen, int cols, int rows, const CharacterTable* characters) {
  TerminalFrame frame(cols, rows);
  if (!screen.text_mode) {
    draw_graphics_note(frame);
    return frame;
  }

  const int shown_rows = std::min(rows, screen.rows);
  const int shown_cols = std::min(cols, screen.cols);
  for (int row = 0; row < shown_rows; ++row) {
    for (int col = 0; col < shown_cols; ++col) {
      // A snapshot short of cells (a mode change half done) shows blanks, not garbage.
      const size_t index = static_cast<size_t>(row) * screen.cols + col;
      // The index steps by the screen's full width even where the frame is narrower: at 80
      // columns, row 2, column 5 is cell 165.
      const ScreenCell source = index < screen.cells.size() ? screen.cells[index] : ScreenCell{};
      frame.at(row, col) = terminal_cell(screen, source, characters);
    }
  }

  // A cursor outside the part shown is hidden, but its position is still copied and may lie
  // outside the frame.
  frame.cursor_visible = screen.cursor_visible && screen.cursor_row >= 0 && screen.cursor_row < shown_rows &&
                         screen.cursor_col >= 0 && screen.cursor_col < shown_cols;
  frame.cursor_row = screen.cursor_row;
  frame.cursor_col = screen.cursor_col;
  return frame;
}

}  // namespace host
