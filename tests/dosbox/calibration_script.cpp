/*
 * Turns screen cells and pixels into fractions of the glass and writes the touch, hold, lift and
 * gap lines that replay them.
 */
#include "tests/dosbox/calibration_script.h"

#include <cstdio>

namespace dosbox_test {

// Cell (0, 78) of 80 x 25 gives 79 / 80 = 0.9875 across and 1 / 25 = 0.04 down.
GlassPoint cell_target_point(int row, int column, int rows, int columns) {
  return GlassPoint{static_cast<double>(column + 1) / columns, static_cast<double>(row + 1) / rows};
}

GlassPoint pixel_target_point(int x, int y, int width, int height) {
  return GlassPoint{(x + 0.5) / width, (y + 0.5) / height};
}

std::string target_touches(const std::vector<GlassPoint>& points, int hold_ms, int gap_ms) {
  std::string lines;
  for (const GlassPoint& p : points) {
    char touch[64];
    std::snprintf(touch, sizeof touch, "touch %.6f %.6f\n", p.fx, p.fy);
    lines += touch;
    lines += "wait " + std::to_string(hold_ms) + "\nlift\nwait " + std::to_string(gap_ms) + "\n";
  }
  return lines;
}

}  // namespace dosbox_test
