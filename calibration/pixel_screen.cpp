// The pixel calibration screen of the VESA graphics modes.
#include "calibration/calibration_page.h"

bool CALIB_256(panel::Context& c, std::string_view depth, errors::Caller caller) {
  ACTIVE_ROUTINE("CALIB_256", caller);
  (void)c;
  (void)depth;
  // The pixel screen is not part of this build: such a row cannot be
  // calibrated, and ends as a mode the display refused.
  return false;
}
