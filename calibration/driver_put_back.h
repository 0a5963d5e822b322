// A run the control panel counts as not run (the calibration program was
// stopped by DOS halfway, by Ctrl+Break or an Abort) must leave the driver
// as it was: the setting commands that had reached it are undone by sending
// the control panel's own values again.
#pragma once

#include "calibration/context.h"

namespace calibration {

// Sends the row, the panel direction and the calibration table of `c` with
// the commands a run files them with: every record under its own row (a
// run reaches two rows at most, but which ones the stopped program reached
// is not known), then the direction and the row in force. What the driver
// already holds is sent unchanged.
void put_back_driver_settings(calibration::Context& c);

}  // namespace calibration
