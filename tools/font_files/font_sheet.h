// A picture of a whole font file for a person to look at: the 256 codes in a
// 16 x 16 grid (code = row * 16 + column), each glyph enlarged by a whole
// factor, codes the file does not hold shaded.
#pragma once

#include <span>

#include "host/pc/frame.h"
#include "tools/font_files/font_file_layout.h"

namespace fonts {

host::Frame font_sheet(const FontFileFormat& format, std::span<const uint8_t> file, int zoom);

}  // namespace fonts
