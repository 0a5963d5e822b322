// What a graphics picture scaled into the terminal cannot show legibly,
// laid over it as terminal text: the lines of text the screen holds (the
// program's noted texts, the video BIOS's characters) and its calibration
// targets. Scaled down, an 8-pixel glyph takes less than a terminal cell and
// neighbouring letters fall on one cell; here each line is written one
// character a terminal cell in its own colours, centred on where the
// picture has it, on the terminal row under its middle. The part of the
// picture behind a line is cleared to the line's background so that no
// smudge of the scaled glyphs stays beside it. Where a row is taken by an
// earlier line, the line moves to the nearest free row, below first. A
// target becomes one cell with a cross in the target's colour behind it.
#pragma once

#include <vector>

#include "host/pc/frame.h"
#include "host/pc/machine/screen_notes.h"
#include "host/ui/terminal_frame.h"
#include "host/ui/terminal_graphics.h"
#include "host/ui/terminal_graphics_cells.h"
#include "host/ui/text_lines.h"

namespace host {

// `lines` in pixels of the `picture` drawn into `area`; each character laid
// goes into `overlay` with the middle of its glyph's cell, for clicks.
// `two_levels`: a terminal without colours, light on dark.
void lay_text_lines(TerminalFrame& frame, const PictureArea& area, const Frame& picture,
                    const std::vector<TextLine>& lines, bool two_levels, CellOverlay& overlay);

// `grid_cols` x `grid_rows`: the character grid that targets noted in cells
// count in (the video BIOS's). Each marker goes into `overlay` with the
// target's centre.
void lay_target_markers(TerminalFrame& frame, const PictureArea& area, const Frame& picture,
                        const std::vector<NotedTarget>& targets, int grid_cols, int grid_rows, bool two_levels,
                        CellOverlay& overlay);

}  // namespace host
