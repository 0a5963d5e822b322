// The text screen as UTF-8, for scripts and dumps.
#pragma once

#include <string>
#include <string_view>

#include "host/pc/machine/screen_notes.h"
#include "host/pc/text_screen.h"

namespace host {

std::string screen_row_utf8(const TextScreen& screen, int row);
std::string screen_utf8(const TextScreen& screen);  // every row, each ending in '\n'

// The screen as scripts read it. In a graphics mode the texts a program
// drew as pixels (`notes`, as the glass shows them) are written into the
// character grid of the video BIOS (80x30 at 640x480: cells of 8 x 16
// pixels), on the row holding the middle of a line's glyphs, each word from
// the cell nearest its first letter's left edge, one letter a cell, into
// the cells the BIOS left blank: a cell stands where the glass shows that
// word, as touch-cell touches it, and glyphs wider than a cell leave more
// than one blank between words. A graphics mode without a BIOS grid gets
// one of 8 x 16 pixel cells (8 x 8 up to 200 lines).
TextScreen with_noted_texts(TextScreen screen, const ScreenNotes& notes);

// Whether `text` (UTF-8) is in one of the noted lines, read whole.
bool noted_text_has(const ScreenNotes& notes, std::string_view text);

}  // namespace host
