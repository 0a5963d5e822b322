// One terminal screenful as the writer sends it: a grid the size of the
// terminal, each cell a Unicode character with its colours.
#pragma once

#include <vector>

#include "host/pc/text_screen.h"
#include "host/ui/screen_font.h"

namespace host {

struct TerminalCell {
  char32_t ch = U' ';
  Rgb fg{}, bg{};
  bool blink = false;
  bool plain = true;  // the terminal's own default colours; fg, bg and blink unused
  bool inverse = false;  // shown in reverse video on top of its colours (the pointer without colours)
  friend bool operator==(const TerminalCell&, const TerminalCell&) = default;
};

struct TerminalFrame {
  int cols = 0, rows = 0;
  std::vector<TerminalCell> cells;  // rows * cols, row by row
  bool cursor_visible = false;
  int cursor_row = 0, cursor_col = 0;

  TerminalFrame() = default;
  TerminalFrame(int cols, int rows);  // all blank, cursor hidden
  TerminalCell& at(int row, int col) { return cells[static_cast<size_t>(row * cols + col)]; }
  const TerminalCell& at(int row, int col) const { return cells[static_cast<size_t>(row * cols + col)]; }
};

// The emulated screen laid on a terminal of `cols` x `rows`: a screen larger
// than the terminal is cut at the right and bottom, a smaller one leaves the
// rest blank. A graphics mode has no cells and shows only a note; the
// frontend draws graphics modes from the picture (terminal_graphics.h).
// Characters come from `characters` (the font in force), else code page 437.
TerminalFrame frame_from_screen(const TextScreen& screen, int cols, int rows,
                                const CharacterTable* characters = nullptr);

// One screen cell as a terminal cell: its character (from `characters`,
// else code page 437) in its attribute's colours.
TerminalCell terminal_cell(const TextScreen& screen, const ScreenCell& source, const CharacterTable* characters);

}  // namespace host
