/*
 * Replays the whole calibration table to the driver row by row, then the panel direction and the
 * row to be left in force.
 */
#include "calibration/driver_put_back.h"

#include <cstddef>

#include "calibration/commit.h"
#include "device/touch_driver.h"

namespace calibration {

void put_back_driver_settings(calibration::Context& c) {
  for (int row = 1; row <= static_cast<int>(c.A_CALIBRAT.size()); ++row) {
    const panel::CalibrationRecord& own = c.A_CALIBRAT[static_cast<std::size_t>(row - 1)];
    device::QM4471_SET(c.m, kCodeRowChosen, row, 0, 0, 0);
    // A record alternates X and Y, so elements 0, 2 and 4 are the X values.
    device::QM4471_SET(c.m, kCodeXValues, own[0], own[2], own[4], 0);
    device::QM4471_SET(c.m, kCodeYValues, own[1], own[3], own[5], 0);
  }
  device::QM4471_SET(c.m, kCodePanelDirection, c.P_PANELDIR, 0, 0, 0);
  // Last, as the records were sent under their own rows.
  device::QM4471_SET(c.m, kCodeRowChosen, c.P_CALIBRAT, 0, 0, 0);
}

}  // namespace calibration
