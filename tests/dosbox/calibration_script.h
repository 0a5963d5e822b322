// Session lines for a calibration run, one text for KEYFEED in DOSBox and
// for the host's --script: the targets touched at their centres as
// fractions of the glass, each held, lifted, and followed by a pause.
#pragma once

#include <string>
#include <vector>

namespace dosbox_test {

struct GlassPoint {
  double fx = 0, fy = 0;
};

// The point a cell-screen target asks for: the corner shared by the four
// cells of its 2 x 2 block, whose top-left cell is (row, column) of a
// rows x columns screen.
GlassPoint cell_target_point(int row, int column, int rows, int columns);
// The centre of pixel (x, y) of a width x height screen.
GlassPoint pixel_target_point(int x, int y, int width, int height);

// For each point: "touch FX FY" (six decimals, as KEYFEED takes them), a
// hold of `hold_ms` (the point reader wants a run of steady samples), the
// lift, and `gap_ms` for the next target to come up. The graphics modes
// show no text that an expect line could read, so waits pace the run.
std::string target_touches(const std::vector<GlassPoint>& points, int hold_ms, int gap_ms);

}  // namespace dosbox_test
