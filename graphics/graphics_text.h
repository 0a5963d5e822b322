// Text in the 256-colour modes, drawn pixel by pixel from the glyph files
// (font_files.h), each glyph read from the open file as it is needed. There
// is no clipping: the caller keeps every cell on the screen.
#pragma once

#include <string_view>

#include "graphics/context.h"

namespace graphics {

// Arguments, the same for all three: the DOS handle of the font's file; a
// logical value that has no effect; the top pixel row and the left pixel
// column of the first character; background pixels added after each
// character (gap); foreground and background colours; the text write
// operation (see write_operations.h); the text. Each character takes cell
// width + gap pixels across. A failed seek or read ends the drawing at that
// character, so a handle that is not open draws nothing. The part of a glyph
// past the end of a short file is drawn as clear bits.
void ASC15(const graphics::Context& c, int handle, bool unused, int y, int x, int gap, int foreground,
           int background, int operation, std::string_view text);
void ASC24(const graphics::Context& c, int handle, bool unused, int y, int x, int gap, int foreground,
           int background, int operation, std::string_view text);
void ASC48(const graphics::Context& c, int handle, bool unused, int y, int x, int gap, int foreground,
           int background, int operation, std::string_view text);

}  // namespace graphics
