// How far the pointer landed from the touches: each touch's glass position
// is where the pointer belongs (the fraction of the mode's pointer extent),
// the driver's pointer position is where it went. Distances are given in
// screen pixels, in character cells (a cell's width across, its height down)
// and in per cent of the screen (its width across, its height down).
// The goal: at most one cell in a text mode, 1 % of the screen in a
// graphics mode, at every touch.
#pragma once

#include <vector>

#include "driver/pointer_extent.h"
#include "tools/accuracy/calibration_session.h"
#include "tools/accuracy/mode_geometry.h"

namespace accuracy {

struct TouchError {
  double dx = 0, dy = 0;  // pointer minus touch, in pointer units
  double pixels = 0, cells = 0, percent = 0;
};

TouchError touch_error(const TouchSample& sample, driver::PointerExtent extent, const ModeGeometry& mode);

struct ErrorFigures {
  int touches = 0;
  double mean_pixels = 0, worst_pixels = 0;
  double mean_cells = 0, worst_cells = 0;
  double worst_percent = 0;
  bool meets_goal = false;  // also false without touches
};

ErrorFigures error_figures(const std::vector<TouchSample>& samples, driver::PointerExtent extent,
                           const ModeGeometry& mode);

// "1 cell" or "1 %".
const char* goal_text(const ModeGeometry& mode);

}  // namespace accuracy
