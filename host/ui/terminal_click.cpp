/*
 * Turns a terminal mouse report into a point on the glass, in fractions of its width and height.
 * terminal_spot() places the report in terminal cells. From there the view_ functions serve a text
 * view and the picture_ functions a picture, giving either the area a cell covers or the fraction
 * under an exact point. cell_click() takes such an area and moves the point to a noted target's
 * centre. No state is kept between calls.
 */
#include "host/ui/terminal_click.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace host {
namespace {

double clamp01(double v) { return std::clamp(v, 0.0, 1.0); }

// The comparisons are strict, so areas that merely share an edge do not overlap and a cell that
// just touches a target's box does not count as showing it.
bool overlaps(const GlassArea& a, const GlassArea& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// A target's box and centre on the glass. A cell target's centre is a
// corner between cells; a pixel target's the middle of its centre pixel,
// its box the pixels from centre - half to centre + half.
bool target_on_glass(const NotedTarget& t, const TargetUnits& units, GlassArea& box, PointerFraction& centre) {
  if (t.cells) {
    if (units.cols <= 0 || units.rows <= 0) return false;
    const double w = units.cols, h = units.rows;
    box = GlassArea{(t.x - t.half_width) / w, (t.y - t.half_height) / h, (t.x + t.half_width) / w,
                    (t.y + t.half_height) / h};
    centre = PointerFraction{t.x / w, t.y / h};
    return true;
  }
  if (units.width <= 0 || units.height <= 0) return false;
  const double w = units.width, h = units.height;
  // The + 1 takes in the whole last pixel: x 10 with half width 3 covers pixels 7 to 13, so the
  // box runs from 7 to 14 and the centre lies at 10.5.
  box = GlassArea{(t.x - t.half_width) / w, (t.y - t.half_height) / h, (t.x + t.half_width + 1) / w,
                  (t.y + t.half_height + 1) / h};
  centre = PointerFraction{(t.x + 0.5) / w, (t.y + 0.5) / h};
  return true;
}

}  // namespace

std::optional<TerminalSpot> terminal_spot(const TerminalEvent& event, const TerminalSize& size) {
  TerminalSpot spot;
  if (!event.pixels) {
    if (event.row < 0 || event.col < 0) return std::nullopt;
    if (size.cols > 0 && size.rows > 0 && (event.col >= size.cols || event.row >= size.rows)) return std::nullopt;
    spot.row = event.row;
    spot.col = event.col;
    spot.y = event.row + 0.5;
    spot.x = event.col + 0.5;
    return spot;
  }
  if (size.cols <= 0 || size.rows <= 0) return std::nullopt;
  // Cells are whole pixels; what the size holds beyond whole cells is the
  // terminal's border (some count it in), outside the text.
  const int cell_width = size.width_px / size.cols, cell_height = size.height_px / size.rows;
  // A pixel size that is unknown, or smaller than one pixel per cell, gives 0 here and would be
  // divided by below.
  if (cell_width <= 0 || cell_height <= 0) return std::nullopt;
  if (event.col < 0 || event.row < 0 || event.col >= cell_width * size.cols || event.row >= cell_height * size.rows)
    return std::nullopt;
  spot.exact = true;
  spot.col = event.col / cell_width;
  spot.row = event.row / cell_height;
  // Here event.col counts pixels: with cells 10 wide, pixel 123 falls in column 12 and its middle
  // lies at 12.35.
  spot.x = (event.col + 0.5) / cell_width;
  spot.y = (event.row + 0.5) / cell_height;
  return spot;
}

GlassArea view_cell_area(const TextView& view, int row, int col) {
  if (view.rows <= 0 || view.cols <= 0 || row < 0 || col < 0 || row >= view.rows || col >= view.cols) return {};
  // The block the view's cell stands for, as text_view() cuts the screen
  // (one screen row where blank rows are left out).
  const double top = view.rows_left_out() ? view.rows_shown[static_cast<size_t>(row)] : row * view.screen_rows / view.rows;
  const double bottom = view.rows_left_out() ? top + 1 : (row + 1) * view.screen_rows / view.rows;
  // The right edge is the next column's left edge by the same formula, so neighbouring blocks meet
  // without gap or overlap and the last one ends at screen_cols.
  const double left = col * view.screen_cols / view.cols, right = (col + 1) * view.screen_cols / view.cols;
  return GlassArea{left / view.screen_cols, top / view.screen_rows, right / view.screen_cols,
                   bottom / view.screen_rows};
}

GlassArea picture_cell_area(const PictureArea& area, int row, int col) {
  if (area.width <= 0 || area.height <= 0) return {};
  const int c = col - area.col, r = row - area.row;
  if (c < 0 || r < 0 || c >= area.width || r >= area.cell_rows()) return {};
  // One terminal row shows two pixel rows. With an odd height the last row has only one: at height
  // 25, r 12 spans 24 to 25, not 26.
  const int top = 2 * r, bottom = std::min(top + 2, area.height);
  return GlassArea{static_cast<double>(c) / area.width, static_cast<double>(top) / area.height,
                   (c + 1.0) / area.width, static_cast<double>(bottom) / area.height};
}

PointerFraction view_point_fraction(const TextView& view, double y, double x) {
  if (view.rows <= 0 || view.cols <= 0) return PointerFraction{0.5, 0.5};
  if (view.rows_left_out() && view.screen_rows > 0) {
    // The point within the screen row its terminal row shows.
    const int row = std::clamp(static_cast<int>(y), 0, view.rows - 1);
    // With row 3 showing screen row 7 of 25, y 3.25 gives 7.25 / 25 = 0.29. A y below the view
    // ends at the bottom edge of the last row shown.
    const double within = std::clamp(y - row, 0.0, 1.0);
    return PointerFraction{clamp01(x / view.cols),
                           clamp01((view.rows_shown[static_cast<size_t>(row)] + within) / view.screen_rows)};
  }
  return PointerFraction{clamp01(x / view.cols), clamp01(y / view.rows)};
}

PointerFraction picture_point_fraction(const PictureArea& area, double y, double x) {
  if (area.width <= 0 || area.height <= 0) return PointerFraction{0.5, 0.5};
  // y counts terminal rows, each two pixels high, hence the doubling: y 7.5 in a picture starting
  // at row 2 and 50 pixels high gives 5.5 * 2 / 50 = 0.22.
  return PointerFraction{clamp01((x - area.col) / area.width), clamp01((y - area.row) * 2 / area.height)};
}

PointerFraction cell_click(PointerFraction at, const GlassArea& cell, const std::vector<NotedTarget>& targets,
                           const TargetUnits& units) {
  PointerFraction best = at;
  double best_distance = std::numeric_limits<double>::infinity();
  for (const NotedTarget& t : targets) {
    GlassArea box;
    PointerFraction centre;
    // target_on_glass() has to run first, as it fills the box that overlaps() reads. A target
    // whose units have no size on the glass is passed over.
    if (!target_on_glass(t, units, box, centre) || !overlaps(cell, box)) continue;
    const double distance = std::hypot(centre.fx - at.fx, centre.fy - at.fy);
    // Of targets equally near, the first in the list wins.
    if (distance < best_distance) {
      best = centre;
      best_distance = distance;
    }
  }
  return best;
}

}  // namespace host
