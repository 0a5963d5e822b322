/*
 * Sends a run's values and panel direction to the driver; the values are also filed in the
 * calibration table and the direction kept in P_PANELDIR.
 */
#include "calibration/commit.h"

#include "device/touch_driver.h"

namespace calibration {

void commit_values(calibration::Context& c, const CalibrationValues& v, int row) {
  device::QM4471_SET(c.m, kCodeXValues, v.F_CALIB_X1, v.F_CALIB_X2, v.F_CALIB_X3, 0);
  device::QM4471_SET(c.m, kCodeYValues, v.F_CALIB_Y1, v.F_CALIB_Y2, v.F_CALIB_Y3, 0);
  // Rows count from 1. Row 0, or one beyond the table, files nothing, though the driver already
  // has the values.
  if (row < 1 || row > static_cast<int>(panel::kVideoModeRows)) return;
  c.A_CALIBRAT[static_cast<std::size_t>(row - 1)] = panel::CalibrationRecord{
      static_cast<int16_t>(v.F_CALIB_X1), static_cast<int16_t>(v.F_CALIB_Y1), static_cast<int16_t>(v.F_CALIB_X2),
      static_cast<int16_t>(v.F_CALIB_Y2), static_cast<int16_t>(v.F_CALIB_X3), static_cast<int16_t>(v.F_CALIB_Y3)};
}

void commit_direction(calibration::Context& c, int direction) {
  c.P_PANELDIR = static_cast<int16_t>(direction);
  device::QM4471_SET(c.m, kCodePanelDirection, c.P_PANELDIR, 0, 0, 0);
  device::QM4471_SET(c.m, kCodeRowInForce, c.P_CALIBRAT, 0, 0, 0);
}

}  // namespace calibration
