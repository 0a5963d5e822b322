/*
 * Finds the 256-colour row that stands in for a mode of the same pixel size, and afterwards files
 * the result under the row the user chose.
 */
#include "calibration/replacement.h"

#include "calibration/commit.h"
#include "device/touch_driver.h"

namespace calibration {
namespace {

struct Replacement {
  int width, height, row;
};
constexpr Replacement kReplacements[] = {
    {320, 200, 15}, {640, 480, 17}, {800, 600, 19}, {1024, 768, 21}, {1280, 1024, 23},
};

bool valid_row(int row) { return row >= 1 && row <= static_cast<int>(panel::kVideoModeRows); }

}  // namespace

// Both sides must match exactly; the 0 for no match is no valid row, and file_replaced_row stops
// on it after filing the chosen row.
int replacement_row(int width, int height) {
  for (const Replacement& r : kReplacements)
    if (r.width == width && r.height == height) return r.row;
  return 0;
}

// The order matters: the row sent last stays in force, so the replacement comes second.
void file_replaced_row(calibration::Context& c, const CalibrationValues& v, int chosen, int replacement) {
  device::QM4471_SET(c.m, kCodeRowChosen, chosen, 0, 0, 0);
  commit_values(c, v, chosen);
  if (!valid_row(replacement)) return;
  const panel::CalibrationRecord& r = c.A_CALIBRAT[static_cast<std::size_t>(replacement - 1)];
  // The record keeps the values interleaved; elements 0, 2, 4 go first, then 1, 3, 5.
  const CalibrationValues own{r[0], r[2], r[4], r[1], r[3], r[5]};
  device::QM4471_SET(c.m, kCodeRowChosen, replacement, 0, 0, 0);
  commit_values(c, own, replacement);
}

}  // namespace calibration
