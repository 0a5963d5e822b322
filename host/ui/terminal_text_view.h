// Text screens in the terminal at any geometry (40 or 132 columns, 25 to 60
// rows): cell for cell where the terminal holds the whole screen, scaled
// down where it does not. Scaled, each terminal cell stands for a block of
// screen cells (132 columns on 80: one or two columns; 60 rows on 23: two
// or three rows) and shows the one of them that matters most, so that a
// frame stays a frame and a target stays where it is, drawn as its shape:
// the cell under the pointer first, then a character before a blank, and
// among characters the one rarest on the screen (a target before the
// letters round it, a letter before the rule or shadow it stands on), then
// the first. A click on a terminal cell touches the middle of the screen
// cell it shows (a noted target's centre where it shows part of one,
// terminal_click.h). A view that would drop a character is not shown: the
// frontend says the terminal is too small instead (terminal_too_small.h).
#pragma once

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "host/pc/text_screen.h"
#include "host/ui/screen_font.h"
#include "host/ui/terminal_frame.h"
#include "host/ui/terminal_input.h"

namespace host {

struct TextView {
  int screen_cols = 0, screen_rows = 0;
  int cols = 0, rows = 0;  // the terminal cells that show the screen, from the top left
  std::vector<int> shown;  // for each of them, row by row: the index of the screen cell it shows
  // A view that leaves out spare rows (text_view_without_spare_rows): the
  // screen row each terminal row shows, one for one; empty for a view cut
  // in blocks.
  std::vector<int> rows_shown;
  bool scaled() const { return cols < screen_cols || rows < screen_rows; }
  bool rows_left_out() const { return !rows_shown.empty(); }
  // The terminal cell whose block holds the screen cell (`row`, `col`):
  // terminal row r shows screen rows r * screen_rows / rows up to the next
  // one's (columns alike). Where spare rows are left out, a row left out is
  // taken to the next row shown (the last, below them all).
  int terminal_row(int row) const {
    if (rows_left_out()) {
      const auto next = std::lower_bound(rows_shown.begin(), rows_shown.end(), row);
      return next == rows_shown.end() ? rows - 1 : static_cast<int>(next - rows_shown.begin());
    }
    return screen_rows > 0 ? ((row + 1) * rows - 1) / screen_rows : 0;
  }
  int terminal_col(int col) const { return screen_cols > 0 ? ((col + 1) * cols - 1) / screen_cols : 0; }
};

// A screen only a few rows too tall for the terminal, whose columns fit,
// shown cell for cell with enough of its spare rows left out, so that no
// character is lost: an 80x25 page in an 80x24 terminal. Spare are, from
// the bottom up, a blank row below another and a row whose characters
// repeat the row above (a frame's sides), then any blank row; never the
// pointer's row. Nothing when it has too few.
std::optional<TextView> text_view_without_spare_rows(const TextScreen& screen, int cols, int rows,
                                                     std::optional<int> pointer_row = std::nullopt);

// Whether a screen of `screen_cols` x `screen_rows` needs scaling on a
// terminal of `term_cols` x `term_rows`. Scaled, a screen is shown only
// where that loses no character (view_loses_characters).
inline bool text_fits(int screen_cols, int screen_rows, int term_cols, int term_rows) {
  return screen_cols <= term_cols && screen_rows <= term_rows;
}

// The screen on `cols` x `rows` terminal cells (its own size at most).
// `pointer`, a screen cell, is always the one its block shows.
TextView text_view(const TextScreen& screen, int cols, int rows,
                   std::optional<std::pair<int, int>> pointer = std::nullopt);

// Whether a scaled view drops a character: a terminal cell stands for
// screen cells of two different characters (blanks aside), so one of them
// is not shown. Rows and columns of blanks, or runs of one character (a
// rule, a shadow), squeeze away without a loss; running text does not.
bool view_loses_characters(const TextScreen& screen, const TextView& view);

// The frame of a terminal of `term_cols` x `term_rows` with the view at
// its top left, the cursor on the cell that shows the cursor's block.
TerminalFrame frame_from_view(const TextScreen& screen, const TextView& view, int term_cols, int term_rows,
                              const CharacterTable* characters);

// The glass position of a terminal cell: the middle of the screen cell it
// shows. Cells outside the view are taken to its nearest edge.
PointerFraction view_fraction(const TextView& view, int row, int col);

// The status line of a scaled screen: what the screen is and how it is
// shown, in reverse video across the terminal's last row (or `row`).
// Nothing on a terminal of one row.
void draw_status_line(TerminalFrame& frame, const std::string& text, int row = -1);
std::string text_scale_note(const TextView& view);
// `area_width` cells and `area_height` half cells for a picture of `width` x `height`.
std::string picture_scale_note(int width, int height, int area_width, int area_height);

}  // namespace host
