/*
 * Turns the raw points of a run into its six values, stopping before the values are touched when
 * the direction check refuses.
 */
#include "calibration/run_steps.h"

namespace calibration {

bool values_from_points(calibration::Context& c, RawPoints& points, int& direction, CalibrationValues& values,
                        Span corner_span, Span side_span) {
  direction = 0;
  if (!PD_CHECK(c, points, direction)) return false;
  const int mode = run_mode(c);
  // Changes the points in place, so it must precede the sums; direction 0 leaves them as read.
  if (direction > 0) PD_MAKE(points, mode, direction);
  if (mode == 0) {
    SUM_CALIB1(values, points, corner_span);
  } else {
    SUM_CALIB2(values, points, side_span);
  }
  return true;
}

}  // namespace calibration
