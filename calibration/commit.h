// Sending a run's result to the driver and filing it in the calibration
// table, in the order the driver expects: X values, Y values, the record
// filed, then the panel direction and the row in force.
#pragma once

#include "calibration/arithmetic.h"
#include "calibration/context.h"

namespace calibration {

// The setting commands the calibration sends. Codes 7 and 9 both put a row's
// record in force: 7 as the row is chosen, 9 at the end of an accepted run.
inline constexpr int kCodeRowChosen = 7, kCodeRowInForce = 9, kCodePanelDirection = 10, kCodeXValues = 11,
                     kCodeYValues = 12, kCodeCalibrationMode = 13;

// Codes 11 and 12 with the run's values, and the record filed under `row`.
void commit_values(calibration::Context& c, const CalibrationValues& v, int row);
// P_PANELDIR = direction, code 10; code 9 with P_CALIBRAT.
void commit_direction(calibration::Context& c, int direction);

}  // namespace calibration
