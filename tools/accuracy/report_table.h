// The accuracy report's table: one line for each row and mounting with the
// mode, the panel direction the calibration found, the mean and worst error
// in pixels and cells, the worst in per cent of the screen, the goal and
// whether the run meets it.
#pragma once

#include <cstdint>
#include <ostream>

#include "tools/accuracy/calibration_session.h"
#include "tools/accuracy/error_figures.h"
#include "tools/accuracy/mode_geometry.h"

namespace accuracy {

struct ReportLine {
  ModeGeometry mode;
  uint8_t mounting = 0;
  SessionResult result;
  ErrorFigures figures;
};

ReportLine report_line(const ModeGeometry& mode, uint8_t mounting, SessionResult result);

// A run passes when its calibration went through and every touch met the goal.
bool line_passes(const ReportLine& line);

void print_header(std::ostream& out);
void print_line(std::ostream& out, const ReportLine& line);

}  // namespace accuracy
