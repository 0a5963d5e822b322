/*
 * Picks one record out of the decoded settings, judges it and puts its six values into words.
 */
#include "tools/settings/record_check.h"

#include "host/ui/calibration_check.h"

namespace settings_tool {

driver::CalibrationRecord record_of(const Settings& settings, int row) {
  // Rows count from 1 and the table from 0, so row 1 is entry 0; row must already be in range.
  const auto& values = settings.state().A_CALIBRAT[static_cast<std::size_t>(row - 1)];
  return driver::CalibrationRecord{values[0], values[1], values[2], values[3], values[4], values[5]};
}

RecordVerdict judge_record(const driver::CalibrationRecord& record) {
  return RecordVerdict{record == driver::CalibrationRecord{}, host::check_record(record).problem};
}

std::string record_values_text(const driver::CalibrationRecord& r) {
  return "x1 " + std::to_string(r.x1) + "  y1 " + std::to_string(r.y1) + "  x2 " + std::to_string(r.x2) + "  y2 " +
         std::to_string(r.y2) + "  x3 " + std::to_string(r.x3) + "  y3 " + std::to_string(r.y3);
}

}  // namespace settings_tool
