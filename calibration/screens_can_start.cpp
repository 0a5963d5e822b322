/*
 * Answers yes whatever the context holds, so this definition holds no caller back.
 */
#include "calibration/screens_can_start.h"

namespace calibration {

bool screens_can_start(calibration::Context&) { return true; }

}  // namespace calibration
