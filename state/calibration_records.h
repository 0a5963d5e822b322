// The calibration table: one record for each row of the video mode table.
#pragma once

#include <array>
#include <cstdint>

#include "state/video_modes.h"

namespace panel {

// One calibration record: X1, Y1, X2, Y2, X3, Y3.
using CalibrationRecord = std::array<int16_t, 6>;
// Calibration record k (from 1) is element k - 1, for A_VIDEO row k.
using CalibrationTable = std::array<CalibrationRecord, kVideoModeRows>;

}  // namespace panel
