// Bringing a source face to the cell size a font file wants.
#pragma once

#include "tools/font_files/glyph.h"

namespace fonts {

// The glyph without one pixel row.
Glyph without_row(const Glyph& glyph, int row);

// Of the top and bottom row of the cell, the one that the printable ASCII
// characters leave emptiest: the row to give up when a face is one row too
// tall, so that no letter loses a stroke.
int emptiest_edge_row(const CodePageFont& font);

// The glyph at twice the size, with the steps of diagonal edges smoothed
// (each pixel becomes four, and a corner quarter takes its two neighbours'
// colour where they agree and the other two do not). Straight lines and
// full cells stay exact, so line-drawing characters still join; pixels on
// the cell border are only enlarged.
Glyph doubled_smoothly(const Glyph& glyph);

}  // namespace fonts
