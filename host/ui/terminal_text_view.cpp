/*
 * Maps a text screen onto fewer terminal cells and turns the result into a frame. A view is a
 * table of screen cell indices, built either by cutting the screen into blocks or by leaving out
 * whole rows. Frame drawing and pointer mapping both read that table, so a click lands on the cell
 * that was drawn. The loss check instead repeats the block division of text_view, so the two must
 * change together. The status line helpers describe the scaling and draw over a finished frame.
 */
#include "host/ui/terminal_text_view.h"

#include <algorithm>
#include <array>
#include <cstdio>


namespace host {
namespace {

bool blank(uint8_t ch) { return ch == ' ' || ch == 0 || ch == 0xFF; }

// "1.65" for a ratio, "1" when whole.
std::string ratio(double value) {
  char text[32];
  // Two decimals always leave a point to stop at, so stripping zeros cannot eat whole digits:
  // 10.00 becomes 10. and then 10, while 1.50 becomes 1.5.
  std::snprintf(text, sizeof text, "%.2f", value);
  std::string out(text);
  while (out.back() == '0') out.pop_back();
  if (out.back() == '.') out.pop_back();
  return out;
}

}  // namespace

TextView text_view(const TextScreen& screen, int cols, int rows, std::optional<std::pair<int, int>> pointer) {
  TextView view;
  view.screen_cols = std::max(screen.cols, 0);
  view.screen_rows = std::max(screen.rows, 0);
  view.cols = std::clamp(cols, 0, view.screen_cols);
  view.rows = std::clamp(rows, 0, view.screen_rows);
  view.shown.resize(static_cast<size_t>(view.cols) * static_cast<size_t>(view.rows));
  // A cell list shorter than the screen's size reads as default cells past its end.
  const auto cell_at = [&](int index) {
    return static_cast<size_t>(index) < screen.cells.size() ? screen.cells[static_cast<size_t>(index)] : ScreenCell{};
  };
  // How often each character occurs on the whole screen. Unscaled, each block is a single cell and
  // nothing competes, so the counts stay zero.
  std::array<int, 256> count{};
  if (view.scaled())
    for (const ScreenCell& cell : screen.cells) ++count[cell.ch];
  // Without a pointer this is -1, which no cell index equals.
  const int pointer_index = pointer ? pointer->first * view.screen_cols + pointer->second : -1;

  for (int r = 0; r < view.rows; ++r) {
    // Integer division makes the blocks meet without gap or overlap, and none is empty because the
    // view never exceeds the screen: 60 rows on 23 give rows 0 to 1, then 2 to 4.
    const int top = r * view.screen_rows / view.rows, bottom = (r + 1) * view.screen_rows / view.rows;
    for (int c = 0; c < view.cols; ++c) {
      const int left = c * view.screen_cols / view.cols, right = (c + 1) * view.screen_cols / view.cols;
      int best = top * view.screen_cols + left;
      int best_rank = -1, best_count = 0;
      for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
          const int index = y * view.screen_cols + x;
          const ScreenCell cell = cell_at(index);
          const int k = index == pointer_index ? 2 : blank(cell.ch) ? 0 : 1;
          // Rank decides first and the count only between equals, so an A seen 3 times beats a
          // rule character seen 40 times, but never the pointer's cell. Strict comparisons keep
          // the earlier cell on a tie.
          if (k > best_rank || (k == best_rank && count[cell.ch] < best_count)) {
            best = index;
            best_rank = k;
            best_count = count[cell.ch];
          }
        }
      }
      view.shown[static_cast<size_t>(r * view.cols + c)] = best;
    }
  }
  return view;
}

std::optional<TextView> text_view_without_spare_rows(const TextScreen& screen, int cols, int rows,
                                                     std::optional<int> pointer_row) {
  // Columns are never squeezed here, and a screen that already fits in height has nothing to leave
  // out.
  if (screen.cols <= 0 || screen.cols > cols || rows <= 0 || rows >= screen.rows) return std::nullopt;
  const auto ch_at = [&](int row, int col) {
    const size_t index = static_cast<size_t>(row * screen.cols + col);
    return index < screen.cells.size() ? screen.cells[index].ch : uint8_t{' '};
  };
  const auto row_blank = [&](int row) {
    for (int c = 0; c < screen.cols; ++c)
      if (!blank(ch_at(row, c))) return false;
    return true;
  };
  // The same characters as the row above, blanks counted as one.
  const auto repeats_above = [&](int row) {
    if (row == 0) return false;
    for (int c = 0; c < screen.cols; ++c) {
      const uint8_t a = ch_at(row, c), b = ch_at(row - 1, c);
      if (a != b && !(blank(a) && blank(b))) return false;
    }
    return true;
  };
  std::vector<bool> left_out(static_cast<size_t>(screen.rows), false);
  // Rows still to be left out: 25 screen rows on 24 make it 1.
  int needed = screen.rows - rows;
  // First rows that repeat the one above (two blank rows among them), so a
  // page keeps a blank row between its parts where it had several; then
  // any blank row. A row repeats the row above even when that one is left
  // out too: that one repeats a row further up, which stays.
  for (int pass = 0; pass < 2 && needed > 0; ++pass)
    for (int row = screen.rows - 1; row >= 0 && needed > 0; --row) {
      // The second pass meets rows the first already took; counting one twice would leave too many
      // rows in the view.
      if (left_out[static_cast<size_t>(row)] || (pointer_row && *pointer_row == row)) continue;
      if (pass == 0 ? !repeats_above(row) : !row_blank(row)) continue;
      left_out[static_cast<size_t>(row)] = true;
      --needed;
    }
  if (needed > 0) return std::nullopt;
  TextView view;
  view.screen_cols = view.cols = screen.cols;
  view.screen_rows = screen.rows;
  view.rows = rows;
  // Exactly `rows` rows remain, in ascending order. The fill below indexes by terminal row and
  // terminal_row() searches by halves, so both rely on this.
  for (int row = 0; row < screen.rows; ++row)
    if (!left_out[static_cast<size_t>(row)]) view.rows_shown.push_back(row);
  view.shown.resize(static_cast<size_t>(view.cols) * static_cast<size_t>(view.rows));
  for (int r = 0; r < view.rows; ++r)
    for (int c = 0; c < view.cols; ++c)
      view.shown[static_cast<size_t>(r * view.cols + c)] = view.rows_shown[static_cast<size_t>(r)] * view.screen_cols + c;
  return view;
}

bool view_loses_characters(const TextScreen& screen, const TextView& view) {
  if (!view.scaled() || view.rows <= 0 || view.cols <= 0) return false;
  if (view.rows_left_out()) return false;  // only rows that lose no character are left out
  // With 132 columns on 80, terminal column 1 stands for screen columns 1 and 2: A beside B there
  // is a loss, A beside a blank or another A is not.
  for (int r = 0; r < view.rows; ++r) {
    const int top = r * view.screen_rows / view.rows, bottom = (r + 1) * view.screen_rows / view.rows;
    for (int c = 0; c < view.cols; ++c) {
      const int left = c * view.screen_cols / view.cols, right = (c + 1) * view.screen_cols / view.cols;
      int seen = -1;  // the block's character, once one is found
      for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) {
          const size_t index = static_cast<size_t>(y * view.screen_cols + x);
          // Cells past the end of the list hold no character that could be lost.
          if (index >= screen.cells.size()) continue;
          const uint8_t ch = screen.cells[index].ch;
          if (blank(ch)) continue;
          if (seen >= 0 && seen != ch) return true;
          seen = ch;
        }
    }
  }
  return false;
}

TerminalFrame frame_from_view(const TextScreen& screen, const TextView& view, int term_cols, int term_rows,
                              const CharacterTable* characters) {
  TerminalFrame frame(term_cols, term_rows);
  // A view larger than the terminal is clipped; a smaller one leaves the remaining cells as the
  // frame made them.
  const int rows = std::min(view.rows, frame.rows), cols = std::min(view.cols, frame.cols);
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < cols; ++c) {
      // The table's stride is the view's full width, even when fewer columns are drawn.
      const size_t index = static_cast<size_t>(view.shown[static_cast<size_t>(r * view.cols + c)]);
      frame.at(r, c) = terminal_cell(screen, index < screen.cells.size() ? screen.cells[index] : ScreenCell{}, characters);
    }
  }
  if (screen.cursor_visible && screen.cursor_row >= 0 && screen.cursor_col >= 0 && screen.cursor_row < view.screen_rows &&
      screen.cursor_col < view.screen_cols) {
    frame.cursor_row = view.terminal_row(screen.cursor_row);
    frame.cursor_col = view.terminal_col(screen.cursor_col);
    // The cursor's cell may lie in the clipped part, where it must stay hidden.
    frame.cursor_visible = frame.cursor_row < rows && frame.cursor_col < cols;
  }
  return frame;
}

PointerFraction view_fraction(const TextView& view, int row, int col) {
  // An empty view has no cell to look up and would divide by zero, so the middle of the screen is
  // given.
  if (view.rows <= 0 || view.cols <= 0 || view.screen_cols <= 0 || view.screen_rows <= 0) return PointerFraction{0.5, 0.5};
  row = std::clamp(row, 0, view.rows - 1);
  col = std::clamp(col, 0, view.cols - 1);
  const int index = view.shown[static_cast<size_t>(row * view.cols + col)];
  // Index 81 on an 80x25 screen is column 1, row 1: 1.5/80 across and 1.5/25 down.
  return PointerFraction{(index % view.screen_cols + 0.5) / view.screen_cols,
                         (index / view.screen_cols + 0.5) / view.screen_rows};
}

void draw_status_line(TerminalFrame& frame, const std::string& text, int row) {
  if (frame.rows < 2) return;
  // The default of -1 ends up here as the last row.
  if (row < 0 || row >= frame.rows) row = frame.rows - 1;
  for (int c = 0; c < frame.cols; ++c) {
    TerminalCell& cell = frame.at(row, c);
    // Resetting first drops what the screen drew there; cells past the text stay as a blank bar,
    // and longer text is cut.
    cell = TerminalCell{};
    cell.inverse = true;
    if (c < static_cast<int>(text.size())) cell.ch = static_cast<unsigned char>(text[static_cast<size_t>(c)]);
  }
}

std::string text_scale_note(const TextView& view) {
  char text[128];
  // For 132x60 on 80x23 the ratios read 1:1.65 and 1:2.61. The lower bound of 1 keeps an empty
  // view from dividing by zero.
  std::snprintf(text, sizeof text, " %dx%d text scaled to %dx%d: columns 1:%s, rows 1:%s ", view.screen_cols,
                view.screen_rows, view.cols, view.rows,
                ratio(static_cast<double>(view.screen_cols) / std::max(view.cols, 1)).c_str(),
                ratio(static_cast<double>(view.screen_rows) / std::max(view.rows, 1)).c_str());
  return text;
}

std::string picture_scale_note(int width, int height, int area_width, int area_height) {
  // Only the widths set the scale: 320 on 80 gives 0.25, written 1:4, and 80 on 160 gives 2:1. A
  // missing width counts as 1:1.
  const double scale = width > 0 && area_width > 0 ? static_cast<double>(area_width) / width : 1;
  char text[128];
  std::snprintf(text, sizeof text, " %dx%d graphics scaled to %dx%d half blocks: %s%s%s ", width, height, area_width,
                area_height, scale >= 1 ? ratio(scale).c_str() : "1", ":", scale >= 1 ? "1" : ratio(1 / scale).c_str());
  return text;
}

}  // namespace host
