/*
 * Turns each touch into its distance from the aimed point in three measures, then gathers means
 * and worst values over a run and judges the worst against the goal.
 */
#include "tools/accuracy/error_figures.h"

#include <algorithm>
#include <cmath>

namespace accuracy {

TouchError touch_error(const TouchSample& sample, driver::PointerExtent extent, const ModeGeometry& mode) {
  TouchError e;
  e.dx = sample.pointer.x - sample.glass.fx * extent.width;
  e.dy = sample.pointer.y - sample.glass.fy * extent.height;
  // Scaled before dividing, so that an error of exactly one cell or 1 % is
  // that and not a rounding above it.
  const auto scaled = [&](double across, double down) {
    // With an extent 640 wide and 80 columns, an error of 8 units across gives 8 * 80 / 640,
    // exactly one cell.
    return std::hypot(e.dx * across / extent.width, e.dy * down / extent.height);
  };
  e.pixels = scaled(mode.width_px, mode.height_px);
  e.cells = scaled(mode.columns, mode.rows);
  e.percent = scaled(100.0, 100.0);
  return e;
}

ErrorFigures error_figures(const std::vector<TouchSample>& samples, driver::PointerExtent extent,
                           const ModeGeometry& mode) {
  ErrorFigures f;
  f.touches = static_cast<int>(samples.size());
  // Returns before any division by a zero count or extent, with the goal unmet.
  if (samples.empty() || extent.width <= 0 || extent.height <= 0) return f;
  for (const TouchSample& s : samples) {
    const TouchError e = touch_error(s, extent, mode);
    f.mean_pixels += e.pixels;
    f.mean_cells += e.cells;
    f.worst_pixels = std::max(f.worst_pixels, e.pixels);
    f.worst_cells = std::max(f.worst_cells, e.cells);
    f.worst_percent = std::max(f.worst_percent, e.percent);
  }
  f.mean_pixels /= f.touches;
  f.mean_cells /= f.touches;
  // The worst touch decides, not the mean, and exactly 1.0 still passes.
  f.meets_goal = mode.text ? f.worst_cells <= 1.0 : f.worst_percent <= 1.0;
  return f;
}

const char* goal_text(const ModeGeometry& mode) { return mode.text ? "1 cell" : "1 %"; }

}  // namespace accuracy
