// Lines of text drawn as pixels, as the frontends and scripts read them: a
// noted text (host/pc/machine/screen_notes.h) is often drawn in pieces, a word in
// another colour over a line, a line cut where a later text covered it, so
// pieces on one baseline that follow each other are read as one line.
#pragma once

#include <string>
#include <vector>

#include "host/pc/machine/screen_notes.h"

namespace host {

struct TextLine {
  int x = 0, y = 0;                     // top-left pixel of the first character
  int cell_width = 1, cell_height = 1;  // one character's advance and height, in pixels
  std::string text;                     // code page 437
  std::vector<Rgb> ink, paper;          // each character's colours
  int right() const { return x + cell_width * static_cast<int>(text.size()); }
  int bottom() const { return y + cell_height; }
};

// The texts as lines, top to bottom and left to right: texts of one glyph
// size at the same height join where the next starts within two
// characters' advance of the end of the one before, the gap read as blanks.
std::vector<TextLine> text_lines(const std::vector<NotedText>& texts);

}  // namespace host
