// What a calibration run does the same on every kind of screen: the four
// target steps of the calibration mode, then the direction check and the
// six values from the points taken.
#pragma once

#include <array>
#include <cstddef>

#include "calibration/arithmetic.h"
#include "calibration/context.h"
#include "calibration/direction.h"

namespace calibration {

// The steps of targets 1-4 (corner targets) or 5-8 (side targets), as the
// calibration mode asks, each under its routine name from `names` for
// targets 1-8; false when one was broken off with Esc.
template <typename Run>
bool take_targets(Run& run, const std::array<const char*, 8>& names) {
  const int first = first_target(run_mode(run.c));
  for (int n = first; n < first + 4; ++n)
    if (!target_step(run, n, names[static_cast<std::size_t>(n - 1)])) return false;
  return true;
}

// The points brought into the screen's orientation by the direction found,
// and summed over the span of the run's targets; false after the refusal of
// a direction, with `direction` 0.
bool values_from_points(calibration::Context& c, RawPoints& points, int& direction, CalibrationValues& values,
                        Span corner_span, Span side_span);

}  // namespace calibration
