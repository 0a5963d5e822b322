/*
 * Derives a mode's geometry from its row in the panel's video-mode table, and from that geometry
 * the points on the glass where the calibration targets are touched.
 */
#include "tools/accuracy/mode_geometry.h"

#include "state/video_modes.h"

namespace accuracy {
namespace {

struct Cell {
  int row, column;  // top-left cell of a target's block
};

GlassPoint cell_corner(const Cell& block, int columns, int rows) {
  // A block at column 0 of 80 gives 1/80 = 0.0125, the line between its two columns.
  return GlassPoint{(block.column + 1.0) / columns, (block.row + 1.0) / rows};
}

GlassPoint pixel_centre(int x, int y, int width, int height) {
  return GlassPoint{(x + 0.5) / width, (y + 0.5) / height};
}

}  // namespace

ModeGeometry mode_geometry(int row) {
  // Rows count from 1 and the table from 0; the row is not checked here, so callers must keep to
  // kFirstRow..kLastRow.
  const panel::VideoMode& m = panel::A_VIDEO[static_cast<std::size_t>(row - 1)];
  ModeGeometry g;
  g.row = row;
  g.width_px = m.width;
  g.height_px = m.height;
  g.columns = m.columns;
  g.rows = m.rows;
  g.text = m.text_or_graphics == 'T';
  g.vesa = !(m.kind == "VGA");
  // VGA rows and 16-colour text rows get the cell screen; all others get the pixel screen.
  g.cell_screen = !g.vesa || (m.colours == "16" && g.text);
  return g;
}

int shown_row(int row) {
  const ModeGeometry g = mode_geometry(row);
  if (g.cell_screen || panel::A_VIDEO[static_cast<std::size_t>(row - 1)].colours == "256") return row;
  for (int candidate = kFirstRow; candidate <= kLastRow; ++candidate) {
    const panel::VideoMode& m = panel::A_VIDEO[static_cast<std::size_t>(candidate - 1)];
    if (m.colours == "256" && m.width == g.width_px && m.height == g.height_px) return candidate;
  }
  return 0;
}

std::string mode_label(int row) {
  const panel::VideoMode& m = panel::A_VIDEO[static_cast<std::size_t>(row - 1)];
  return std::string(std::string_view(m.kind)) + " " + std::string(std::string_view(m.mode)) + "h";
}

std::array<GlassPoint, 4> target_points(const ModeGeometry& mode, bool sides) {
  if (mode.cell_screen) {
    const int k = mode.columns, r = mode.rows;
    const std::array<Cell, 4> corners{{{0, 0}, {0, k - 2}, {r - 2, k - 2}, {r - 2, 0}}};
    // For 80 x 25 the upper block starts at column 39, so its corner lies at 40/80 = 0.5; the side
    // blocks start at row 11 and give 12/25 = 0.48.
    const std::array<Cell, 4> middles{{{0, k / 2 - 1}, {r / 2 - 1, k - 2}, {r - 2, k / 2 - 1}, {r / 2 - 1, 0}}};
    std::array<GlassPoint, 4> points{};
    for (std::size_t i = 0; i < 4; ++i) points[i] = cell_corner(sides ? middles[i] : corners[i], k, r);
    return points;
  }
  // At 640 x 480 the far targets are at 631 and 463, as far from the last pixel as 8 and 16 are
  // from the first.
  const int w = mode.width_px, h = mode.height_px;
  if (sides)
    return {pixel_centre(w / 2 - 1, 16, w, h), pixel_centre(w - 9, h / 2 - 1, w, h),
            pixel_centre(w / 2 - 1, h - 17, w, h), pixel_centre(8, h / 2 - 1, w, h)};
  return {pixel_centre(8, 16, w, h), pixel_centre(w - 9, 16, w, h), pixel_centre(w - 9, h - 17, w, h),
          pixel_centre(8, h - 17, w, h)};
}

}  // namespace accuracy
