// Checks that a face really is in code page 437 order: a few characters
// whose shapes cannot be mistaken (a double-line corner, the light shade,
// the full and half blocks, a capital A, the smiley, the blank) are looked at
// where the code page puts them. A source laid out in another character set
// fails here rather than giving a font file of wrong characters.
#pragma once

#include <string>
#include <vector>

#include "tools/font_files/glyph.h"

namespace fonts {

// What is wrong, one line per character that does not look as it should;
// empty when all are right. Codes below `first_code` are not looked at.
std::vector<std::string> code_page_problems(const CodePageFont& font, int first_code);

}  // namespace fonts
