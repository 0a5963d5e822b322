// Whether a calibration record of a settings file can be right, in one
// place for `show` and `export`: the control panel's own check of a filed
// record (host/ui/calibration_check.h: values rising from edge to edge
// within the converter's range, a middle near halfway, a span that covers a
// fair part of the panel), and whether the row was ever calibrated at all.
#pragma once

#include <string>

#include "driver/block_layout.h"
#include "tools/settings/settings_fields.h"

namespace settings_tool {

driver::CalibrationRecord record_of(const Settings& settings, int row);

struct RecordVerdict {
  // The record holds the driver's defaults (0 0 512 512 1023 1023), which
  // every row starts with: no calibration has filed it.
  bool never_calibrated = false;
  std::string problem;  // why it cannot be right; empty when it can
};

RecordVerdict judge_record(const driver::CalibrationRecord& record);

// "x1 0  y1 0  x2 512  y2 512  x3 1023  y3 1023"
std::string record_values_text(const driver::CalibrationRecord& record);

}  // namespace settings_tool
