/*
 * Prints the accuracy report line by line. report_line joins a run's result with its error
 * figures, and print_line turns that into one row of text, with dashes for a run that did not
 * calibrate.
 */
#include "tools/accuracy/report_table.h"

#include <cstdio>
#include <string>

#include "tools/accuracy/mounting.h"

namespace accuracy {
namespace {

// The column widths must agree with those in kLine, or the headings no longer stand over their
// values.
constexpr const char* kHeader = "row  mode      mounting                dir  mean px  worst px  mean cells  worst cells  worst %  goal    result";
constexpr const char* kLine = "%3d  %-8s  %-22s  %3s  %7s  %8s  %10s  %11s  %7s  %-6s  %s";

std::string number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", value);
  return text;
}

}  // namespace

// The result is moved into the line first, so the figures are worked out from line.result. Without
// a calibration they keep their defaults.
ReportLine report_line(const ModeGeometry& mode, uint8_t mounting, SessionResult result) {
  ReportLine line{mode, mounting, std::move(result), {}};
  if (line.result.calibrated) line.figures = error_figures(line.result.samples, line.result.extent, mode);
  return line;
}

bool line_passes(const ReportLine& line) { return line.result.calibrated && line.figures.meets_goal; }

void print_header(std::ostream& out) { out << kHeader << "\n"; }

void print_line(std::ostream& out, const ReportLine& line) {
  const bool measured = line.result.calibrated;
  const ErrorFigures& f = line.figures;
  const std::string none = "-";
  const std::string result = line_passes(line) ? "pass"
                             : measured        ? "FAIL"
                                               : "FAIL (" + line.result.failure + ")";
  // snprintf cuts a longer line to 511 characters, which can shorten a long failure text.
  char text[512];
  // The temporary strings behind the c_str() calls live until this call has returned.
  std::snprintf(text, sizeof text, kLine, line.mode.row, mode_label(line.mode.row).c_str(),
                mounting_name(line.mounting).c_str(), measured ? std::to_string(line.result.direction).c_str() : "-",
                (measured ? number(f.mean_pixels) : none).c_str(), (measured ? number(f.worst_pixels) : none).c_str(),
                (measured ? number(f.mean_cells) : none).c_str(), (measured ? number(f.worst_cells) : none).c_str(),
                (measured ? number(f.worst_percent) : none).c_str(), goal_text(line.mode), result.c_str());
  out << text << "\n";
}

}  // namespace accuracy
