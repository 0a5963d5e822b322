// Whether a calibration makes sense, told the way a technician reads it:
// the four points a run took against the targets they answered (a misclick
// lies far from the line its neighbours give; points nearly in one line,
// crossed over or bunched in a corner of the panel cannot span the
// screen), and a filed record on its own (values that rise from the
// left/top edge to the right/bottom one, a middle near halfway, a span that
// covers the panel). Never divides by a span it has not checked first.
#pragma once

#include <array>
#include <string>

#include "driver/block_layout.h"
#include "host/pc/machine/driver_news.h"

namespace host {

struct Plausibility {
  bool plausible = true;
  std::string problem;  // in words, empty when plausible
};

// How far from the line of its neighbours a point may lie, in parts of the
// screen on either axis (a cell is 4 % of a 25-row screen's height).
inline constexpr double kFarFromTarget = 0.05;
// The least part of the converter's range the screen may span on each axis.
inline constexpr double kLeastSpan = 0.25;

// `points` in the order the run took them, raw as the panel reported them;
// `direction` the panel direction the run found, which brings them into the
// screen's orientation.
Plausibility check_points(const std::array<FiledCalibration::Point, 4>& points, int direction);

Plausibility check_record(const driver::CalibrationRecord& record);

// "straight", "axes exchanged", "X mirrored", "axes exchanged, X and Y mirrored"...
std::string direction_words(int direction);

// "top-left", "right", "bottom", "middle"...: where a point of the screen
// (fractions) lies, for naming a target.
std::string place_name(double fx, double fy);

}  // namespace host
