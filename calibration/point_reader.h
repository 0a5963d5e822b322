// Reading the point the user touches for one target: raw samples until the
// same touched reading has come 1024 more times, then the wait for the lift.
// Esc ends either phase; every key pressed meanwhile is taken.
#pragma once

#include <cstdint>

#include "calibration/arithmetic.h"
#include "pc/machine.h"

namespace calibration {

// Further identical touched readings that make a point.
inline constexpr int kStableCount = 1024;

// What the screen shows once the point is taken ("- OK -", lift off).
struct LiftMessage {
  void (*show)(void* screen);
  void* screen;
};

// The reader's steps for target n: true when the point was taken into
// A_CALIB_XX[n], A_CALIB_YY[n] and the panel released, false on Esc. The
// stored reading is one raw sample, compared with what the lists already
// hold (0 at the start of a run).
bool read_point(pc::Machine& m, RawPoints& points, int n, LiftMessage lift);

}  // namespace calibration
