// Where a terminal mouse report touches the glass.
//
// A pixel report (mode 1016) says where in a cell the pointer was: it is
// taken to that exact point of the screen it shows.
//
// A cell report says only which cell, and the middle of a cell is rarely
// where a program wants a touch: a text-mode calibration target's centre is
// the corner its four cells share, a pixel target's the crossing of its
// lines. So a click on a cell that shows any part of a target the program
// noted (host/pc/machine/screen_notes.h) touches that target's centre; where the
// screen is scaled, any terminal cell whose part of the glass overlaps the
// target's box counts. Any other cell click touches the middle of the
// screen cell (or the part of the picture) the terminal cell shows, as the
// frontend's view says.
#pragma once

#include <optional>
#include <vector>

#include "host/pc/machine/screen_notes.h"
#include "host/ui/terminal_graphics.h"
#include "host/ui/terminal_input.h"
#include "host/ui/terminal_text_view.h"

namespace host {

// The terminal as far as it is known: its cells and, for pixel reports, its
// text area in pixels (where that counts a border in too, the cells are the
// whole pixels it holds). 0: unknown.
struct TerminalSize {
  int cols = 0, rows = 0;
  int width_px = 0, height_px = 0;
};

// The place a report points at, in terminal cells from the top left: the
// cell, and the point inside it (its middle for a cell report).
struct TerminalSpot {
  int row = 0, col = 0;
  double y = 0, x = 0;
  bool exact = false;  // from a pixel report
};

// None for a report outside the terminal (a cell beyond its size, when that
// is known; a pixel outside its cells, on a border) and for a pixel report
// while the terminal's size in pixels or cells is not known.
std::optional<TerminalSpot> terminal_spot(const TerminalEvent& event, const TerminalSize& size);

// A part of the glass, in fractions of its width and height.
struct GlassArea {
  double left = 0, top = 0, right = 0, bottom = 0;
};

// The part of the glass a terminal cell shows: the block of screen cells it
// stands for in a text view, its share of the picture in a graphics mode
// (nothing of it beside the picture).
GlassArea view_cell_area(const TextView& view, int row, int col);
GlassArea picture_cell_area(const PictureArea& area, int row, int col);

// The glass under an exact spot (terminal cells from the top left), taken
// to the nearest edge beside the screen.
PointerFraction view_point_fraction(const TextView& view, double y, double x);
PointerFraction picture_point_fraction(const PictureArea& area, double y, double x);

// What the noted targets' units are on the glass: cell targets count the
// character grid's cells, the others the picture's pixels. 0: none shown.
struct TargetUnits {
  int cols = 0, rows = 0;
  int width = 0, height = 0;
};

// A cell click whose cell shows `cell` of the glass: the centre of a noted
// target whose box that part overlaps (the one nearest `at` where several
// do), else `at`.
PointerFraction cell_click(PointerFraction at, const GlassArea& cell, const std::vector<NotedTarget>& targets,
                           const TargetUnits& units);

}  // namespace host
