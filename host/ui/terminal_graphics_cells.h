// The characters the video BIOS drew in a graphics mode, laid over the
// half-block picture where it is too small to show them: scaled down to a
// terminal cell or less, an 8-pixel character (a calibration target, a
// frame line) would fade into a blur of averaged colours. Each character
// cell whose pixels still show its glyph becomes the terminal cell under
// its middle, drawn as its shape (code page 437 for the ROM font's glyphs,
// else the nearest block or line shape) in the glyph's and the cell's
// colours. Where several fall on one terminal cell, the one rarest on the
// screen is shown, as in scaled text screens. A click on such a terminal cell
// touches the middle of that character cell.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "host/pc/frame.h"
#include "host/ui/glyph_shapes.h"
#include "host/ui/terminal_graphics.h"
#include "host/ui/terminal_input.h"
#include "host/ui/text_lines.h"

namespace host {

struct CellOverlay {
  struct Placed {
    int row = 0, col = 0;  // the terminal cell
    PointerFraction at;    // the middle of the character cell it shows
  };
  std::vector<Placed> placed;
  std::optional<PointerFraction> fraction(int row, int col) const;
};

using GlyphSource = std::function<std::array<uint8_t, 32>(uint8_t ch)>;

// `screen`: the BIOS's character grid (TextScreen::bios_cells), `picture`
// the frame drawn into `area` of `frame`. `two_levels`: a terminal without
// colours, the shapes in its own light on dark. With `texts`, and the
// picture smaller than the screen, the ROM font's letters, digits and signs
// still shown are left out of the overlay and go to `texts` instead, as
// lines (words one blank apart), for lay_text_lines to write whole.
CellOverlay overlay_bios_cells(TerminalFrame& frame, const PictureArea& area, const Frame& picture,
                               const TextScreen& screen, const GlyphSource& glyph, ShapeSet shapes, bool two_levels,
                               std::vector<TextLine>* texts = nullptr);

}  // namespace host
