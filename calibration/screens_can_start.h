// Whether the calibration screens can start at all, asked before a row's
// mode is set. In the control panel they are part of the program and always
// can. PADCONF.EXE under DOS runs them in a program of its own and defines
// this itself (dos/calibration_launch.cpp, in place of this library's
// definition): false, its reason said, when that program is missing,
// damaged or of another build, so that a refused program never leaves a
// mode set for nothing.
#pragma once

#include "calibration/context.h"

namespace calibration {

bool screens_can_start(calibration::Context& c);

}  // namespace calibration
