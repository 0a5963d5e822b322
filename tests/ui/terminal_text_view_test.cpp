// Text screens on terminals of other sizes: cell for cell where the whole
// screen fits, else scaled with the frame, the targets and the pointer kept,
// a status line with the scale, and clicks on the screen cell shown.
#include "host/ui/terminal_text_view.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "host/base/cp437.h"
#include "host/ui/terminal_too_small.h"
#include "host/ui/terminal_writer.h"

namespace {

constexpr uint8_t kTarget = 0x10;  // redefined: a block
constexpr uint8_t kFrame = 0x11;   // redefined: a line

host::CharacterTable redefined_table() {
  host::CharacterTable table;
  for (auto& block : table.chars)
    for (int code = 0; code < 256; ++code) block[static_cast<size_t>(code)] = host::cp437_to_unicode(static_cast<uint8_t>(code));
  for (auto& block : table.chars) {
    block[kTarget] = U'\u2588';
    block[kFrame] = U'\u2500';
  }
  return table;
}

// Where the targets stand on a screen of `cols` x `rows`.
std::vector<std::pair<int, int>> targets(int cols, int rows) {
  return {{1, 1}, {1, cols - 2}, {rows - 2, 1}, {rows - 2, cols - 2}, {1, cols / 2}, {rows / 2, cols - 2}};
}

// A calibration screen of `cols` x `rows`: a frame round the edge, a target
// just inside each corner and at the middle of each side, a line of text.
host::TextScreen calibration_screen(int cols, int rows) {
  host::TextScreen s;
  s.cols = cols;
  s.rows = rows;
  for (int i = 0; i < 16; ++i) s.colours[i] = host::Rgb{static_cast<uint8_t>(i * 16), 0, 0};
  s.cells.assign(static_cast<size_t>(cols * rows), host::ScreenCell{' ', 0x07});
  auto put = [&](int row, int col, uint8_t ch) { s.cells[static_cast<size_t>(row * cols + col)] = {ch, 0x0E}; };
  for (int col = 0; col < cols; ++col) put(0, col, kFrame), put(rows - 1, col, kFrame);
  for (int row = 0; row < rows; ++row) put(row, 0, kFrame), put(row, cols - 1, kFrame);
  for (const auto& [row, col] : targets(cols, rows)) put(row, col, kTarget);
  const std::string text = "Touch the target";
  for (size_t i = 0; i < text.size(); ++i) put(rows / 2, cols / 2 - 8 + static_cast<int>(i), static_cast<uint8_t>(text[i]));
  s.cursor_visible = false;
  return s;
}


struct ViewCase {
  int screen_cols, screen_rows;
  int term_cols, term_rows;  // the rows for the view, the status line not counted
};

// 40 columns, 43, 50 and 60 rows, 132 columns, each on a terminal of 80x24
// less the status line, and on one just large enough.
constexpr ViewCase kViews[] = {
    {40, 25, 80, 23},  {80, 43, 80, 23}, {80, 50, 80, 23},  {80, 60, 80, 23},  {132, 25, 80, 23},
    {132, 43, 80, 23}, {132, 60, 80, 23}, {132, 60, 100, 40}, {132, 60, 132, 60}, {40, 25, 40, 25},
};

TEST(TerminalTextView, TargetsAndFrameStayWhereTheyAreDrawnAsTheirShapes) {
  const host::CharacterTable table = redefined_table();
  for (const ViewCase& k : kViews) {
    SCOPED_TRACE(std::to_string(k.screen_cols) + "x" + std::to_string(k.screen_rows) + " on " +
                 std::to_string(k.term_cols) + "x" + std::to_string(k.term_rows));
    const host::TextScreen screen = calibration_screen(k.screen_cols, k.screen_rows);
    const host::TextView view = host::text_view(screen, k.term_cols, k.term_rows);
    EXPECT_EQ(view.cols, std::min(k.screen_cols, k.term_cols));
    EXPECT_EQ(view.rows, std::min(k.screen_rows, k.term_rows));
    EXPECT_EQ(view.scaled(), !host::text_fits(k.screen_cols, k.screen_rows, k.term_cols, k.term_rows));
    const host::TerminalFrame frame = host::frame_from_view(screen, view, k.term_cols, k.term_rows + 1, &table);
    for (const auto& [row, col] : targets(k.screen_cols, k.screen_rows)) {
      SCOPED_TRACE("target " + std::to_string(row) + "," + std::to_string(col));
      const int r = view.terminal_row(row), c = view.terminal_col(col);
      EXPECT_EQ(frame.at(r, c).ch, U'\u2588');
      // A click there touches the middle of the target's own cell.
      const host::PointerFraction at = host::view_fraction(view, r, c);
      EXPECT_DOUBLE_EQ(at.fx, (col + 0.5) / k.screen_cols);
      EXPECT_DOUBLE_EQ(at.fy, (row + 0.5) / k.screen_rows);
    }
    // The frame's corners and edges are still lines.
    for (const auto& [r, c] : {std::pair{0, view.cols / 2 + 3}, std::pair{view.rows - 1, 3}, std::pair{view.rows / 3, 0},
                               std::pair{view.rows / 3, view.cols - 1}})
      EXPECT_EQ(frame.at(r, c).ch, U'\u2500') << r << "," << c;
  }
}

TEST(TerminalTextView, AFittingScreenIsShownCellForCell) {
  const host::TextScreen screen = calibration_screen(40, 25);
  const host::TextView view = host::text_view(screen, 80, 30);
  EXPECT_FALSE(view.scaled());
  const host::TerminalFrame frame = host::frame_from_view(screen, view, 80, 30, nullptr);
  for (int row = 0; row < 25; ++row)
    for (int col = 0; col < 40; ++col) {
      EXPECT_EQ(frame.at(row, col), host::terminal_cell(screen, screen.at(row, col), nullptr));
      const host::PointerFraction at = host::view_fraction(view, row, col);
      EXPECT_DOUBLE_EQ(at.fx, (col + 0.5) / 40);
      EXPECT_DOUBLE_EQ(at.fy, (row + 0.5) / 25);
    }
  EXPECT_TRUE(frame.at(0, 40).plain) << "right of the screen: the terminal's own blank";
  // A click right of or below the screen lands on its edge.
  const host::PointerFraction outside = host::view_fraction(view, 29, 79);
  EXPECT_DOUBLE_EQ(outside.fx, 39.5 / 40);
  EXPECT_DOUBLE_EQ(outside.fy, 24.5 / 25);
}

TEST(TerminalTextView, ThePointerAndTheCursorAreNeverScaledAway) {
  host::TextScreen screen = calibration_screen(132, 60);
  screen.cursor_visible = true;
  screen.cursor_row = 31;
  screen.cursor_col = 77;
  const host::TextView view = host::text_view(screen, 80, 23, std::pair{30, 70});
  const int r = view.terminal_row(30), c = view.terminal_col(70);
  EXPECT_EQ(view.shown[static_cast<size_t>(r * view.cols + c)], 30 * 132 + 70);
  const host::TerminalFrame frame = host::frame_from_view(screen, view, 80, 24, nullptr);
  EXPECT_TRUE(frame.cursor_visible);
  EXPECT_EQ(frame.cursor_row, view.terminal_row(31));
  EXPECT_EQ(frame.cursor_col, view.terminal_col(77));
}

TEST(TerminalTextView, TheStatusLineSaysHowTheScreenIsShown) {
  const host::TextView view = host::text_view(calibration_screen(132, 60), 80, 23);
  host::TerminalFrame frame(80, 24);
  host::draw_status_line(frame, host::text_scale_note(view));
  std::string last;
  for (int c = 0; c < 80; ++c) last += static_cast<char>(frame.at(23, c).ch);
  EXPECT_EQ(last.substr(0, 58), " 132x60 text scaled to 80x23: columns 1:1.65, rows 1:2.61 ");
  EXPECT_TRUE(frame.at(23, 79).inverse) << "across the whole row";
  // The writer sends it in reverse video.
  host::TerminalWriter writer(host::ColourDepth::truecolor);
  EXPECT_NE(writer.render(frame).find("\x1b[7m"), std::string::npos);

  const struct {
    int width, height, area_width, area_height;
    const char* note;
  } pictures[] = {
      {640, 480, 64, 48, " 640x480 graphics scaled to 64x48 half blocks: 1:10 "},
      {320, 200, 73, 45, " 320x200 graphics scaled to 73x45 half blocks: 1:4.38 "},
      {320, 200, 640, 400, " 320x200 graphics scaled to 640x400 half blocks: 2:1 "},
  };
  for (const auto& p : pictures) EXPECT_EQ(host::picture_scale_note(p.width, p.height, p.area_width, p.area_height), p.note);
}

}  // namespace

namespace {

// A screen of blanks with `text` written from each (row, col) given.
host::TextScreen screen_with(int cols, int rows, std::vector<std::tuple<int, int, std::string>> texts) {
  host::TextScreen s;
  s.cols = cols;
  s.rows = rows;
  s.cells.assign(static_cast<size_t>(cols * rows), host::ScreenCell{' ', 0x07});
  for (const auto& [row, col, text] : texts)
    for (size_t i = 0; i < text.size(); ++i)
      s.cells[static_cast<size_t>(row * cols + col) + i].ch = static_cast<uint8_t>(text[i]);
  return s;
}

TEST(TerminalTextView, ScaledOnlyWhereNoCharacterIsLost) {
  const std::string rule(80, '\xCD');
  const struct {
    const char* what;
    host::TextScreen screen;
    int cols, rows;
    bool loses;
  } cases[] = {
      {"a screen that fits", screen_with(80, 25, {{12, 30, "Standard VGA Mode"}}), 80, 25, false},
      {"running text on fewer columns", screen_with(80, 25, {{12, 30, "Standard VGA Mode"}}), 60, 25, true},
      {"letters far apart on fewer columns", screen_with(80, 25, {{0, 0, "a"}, {0, 8, "b"}, {0, 79, "c"}}), 60, 25,
       false},
      {"a rule of one character", screen_with(80, 25, {{3, 0, rule}}), 60, 25, false},
      {"a letter in a rule", screen_with(80, 25, {{3, 0, rule}, {3, 42, "X"}}), 60, 25, true},
      {"two text rows on one", screen_with(80, 25, {{3, 2, "Please touch"}, {4, 2, "the centre"}}), 80, 19, true},
      {"text rows with blank rows between", screen_with(80, 25, {{0, 2, "Please touch"}, {24, 2, "the centre"}}), 80,
       19, false},
      {"blank", screen_with(132, 60, {}), 80, 24, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(host::view_loses_characters(c.screen, host::text_view(c.screen, c.cols, c.rows)), c.loses);
  }
}

// A page a row or two taller than the terminal is shown cell for cell with
// spare rows left out: rows that repeat the one above (two blank rows among
// them) from the bottom up, then any blank row; never the pointer's row.
TEST(TerminalTextView, SpareRowsLeftOutWhereTheColumnsFit) {
  const std::string side = std::string("\xDB") + std::string(78, ' ') + "\xDB";
  const auto framed = [&](std::vector<std::tuple<int, int, std::string>> texts) {
    for (int row = 0; row < 25; ++row) texts.emplace(texts.begin(), row, 0, side);
    return screen_with(80, 25, texts);
  };
  const struct {
    const char* what;
    host::TextScreen screen;
    int cols, rows;
    std::optional<int> pointer_row;
    std::vector<int> left_out;  // none: no such view
    bool shown;
  } cases[] = {
      {"two blank rows at the foot", screen_with(80, 25, {{0, 0, "title"}, {20, 2, "Calibration"}, {24, 0, "keys"}}),
       80, 24, std::nullopt, {23}, true},
      {"a frame's repeated sides", framed({{3, 30, "CALIBRATION"}, {12, 20, "Please touch"}}), 80, 24, std::nullopt,
       {24}, true},
      {"the pointer's row stays", screen_with(80, 25, {{0, 0, "title"}, {24, 0, "keys"}}), 80, 24, 23, {22}, true},
      {"one blank row where two must go", screen_with(80, 25, [] {
         std::vector<std::tuple<int, int, std::string>> rows;
         for (int row = 0; row < 25; ++row)
           if (row != 7) rows.emplace_back(row, 0, "row " + std::to_string(row));
         return rows;
       }()),
       80, 23, std::nullopt, {}, false},
      {"too few columns", screen_with(80, 25, {}), 60, 24, std::nullopt, {}, false},
      {"a screen that fits", screen_with(80, 25, {}), 80, 25, std::nullopt, {}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::optional<host::TextView> view =
        host::text_view_without_spare_rows(c.screen, c.cols, c.rows, c.pointer_row);
    ASSERT_EQ(view.has_value(), c.shown);
    if (!view) continue;
    EXPECT_EQ(view->rows, c.rows);
    EXPECT_FALSE(host::view_loses_characters(c.screen, *view));
    std::vector<int> left_out;
    for (int row = 0, r = 0; row < c.screen.rows; ++row)
      if (r < view->rows && view->rows_shown[static_cast<size_t>(r)] == row) ++r;
      else left_out.push_back(row);
    EXPECT_EQ(left_out, c.left_out);
    // Each terminal row shows its screen row cell for cell, and a click on
    // it touches the middle of that row.
    for (int r = 0; r < view->rows; ++r) {
      const int row = view->rows_shown[static_cast<size_t>(r)];
      EXPECT_EQ(view->terminal_row(row), r);
      EXPECT_EQ(view->shown[static_cast<size_t>(r * view->cols + 5)], row * 80 + 5);
      EXPECT_DOUBLE_EQ(host::view_fraction(*view, r, 5).fy, (row + 0.5) / 25);
    }
  }
}

TEST(TerminalTextView, TooSmallMessageIsCentredAndCutToTheWidth) {
  const host::TerminalFrame frame = host::too_small_frame(80, 25, 60, 20);
  const auto row_text = [&](const host::TerminalFrame& f, int row) {
    std::string out;
    for (int c = 0; c < f.cols; ++c) out += static_cast<char>(f.at(row, c).ch);
    return out;
  };
  EXPECT_EQ(row_text(frame, 8), std::string(21, ' ') + "Terminal too small" + std::string(21, ' '));
  EXPECT_TRUE(frame.at(8, 21).inverse) << "the heading stands out";
  EXPECT_EQ(row_text(frame, 9), std::string(14, ' ') + "80x25 needed, this one is 60x20" + std::string(15, ' '));
  EXPECT_EQ(row_text(frame, 10), std::string(16, ' ') + "Keys still reach the program" + std::string(16, ' '));
  EXPECT_FALSE(frame.at(9, 14).inverse);

  const host::TerminalFrame narrow = host::too_small_frame(132, 43, 20, 1);
  EXPECT_EQ(row_text(narrow, 0), " Terminal too small ") << "one row: the heading only";
  EXPECT_EQ(row_text(host::too_small_frame(132, 43, 10, 3), 1), "132x43 nee") << "cut to the width";
}

}  // namespace
