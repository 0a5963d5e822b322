// What the report needs to know of a row of the video-mode table: its size
// in pixels and cells, whether it is a text mode, which calibration screen
// serves it, and where that screen's targets are on the glass.
#pragma once

#include <array>
#include <string>

namespace accuracy {

struct GlassPoint {
  double fx = 0, fy = 0;  // fractions of the screen, 0..1 from the left and the top
};

struct ModeGeometry {
  int row = 0;  // 1..43
  int width_px = 0, height_px = 0;
  int columns = 0, rows = 0;
  bool text = false;
  bool cell_screen = false;  // the calibration shows its targets in character cells
  bool vesa = false;
};

inline constexpr int kFirstRow = 1, kLastRow = 43;

ModeGeometry mode_geometry(int row);

// The row whose mode shows the targets: the row itself, or for a pixel-screen
// row of another depth than 256 colours the 256-colour row of its size (0
// when there is none). Its record is in force during the touch test.
int shown_row(int row);

// "VGA 03h", "VBE 10Ah".
std::string mode_label(int row);

// The points to touch for the four targets of a run, in the order the run
// shows them: corner targets, or with `sides` the middles of the sides.
// On a cell screen a target's point is the corner its 2 x 2 cells share;
// on the pixel screen it is the middle of the target's centre pixel.
std::array<GlassPoint, 4> target_points(const ModeGeometry& mode, bool sides);

}  // namespace accuracy
