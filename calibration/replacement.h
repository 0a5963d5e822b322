// The pixel screen draws one byte per pixel, so the 16-colour and
// high-colour VESA modes are calibrated in the 256-colour mode of the same
// pixel size; their result is filed under the row the user chose once the
// touch test is over.
#pragma once

#include "calibration/arithmetic.h"
#include "calibration/context.h"

namespace calibration {

// The 256-colour row of W x H pixels: 15 (13h), 17 (101h), 19 (103h),
// 21 (105h), 23 (107h); 0 when the size has none.
int replacement_row(int width, int height);

// After the test of a replaced row: the values filed under `chosen` and sent
// with it in force (codes 7, 11, 12), then the replacement row in force again
// with its own filed values (codes 7, 11, 12), so the replacement row keeps
// its calibration.
void file_replaced_row(calibration::Context& c, const CalibrationValues& v, int chosen, int replacement);

}  // namespace calibration
