/*
 * Runs one calibration session with a recording as its panel, prints each touch and the summary
 * line, and turns the outcome into an exit status. Status 0 needs a finished calibration, at least
 * one touch after it and a line that passes.
 */
#include "tools/accuracy/recording_report.h"

#include <cstdio>
#include <stdexcept>

#include "host/app/named_errors.h"
#include "tools/accuracy/calibration_session.h"
#include "tools/accuracy/error_figures.h"
#include "tools/accuracy/report_table.h"

namespace accuracy {
namespace {

constexpr int kMissedStatus = 1, kUsageStatus = 2;

void print_touch(std::ostream& out, int n, const TouchSample& s, const SessionResult& r, const ModeGeometry& mode) {
  // Worked out again from the sample, because the result keeps positions and not errors.
  const TouchError e = touch_error(s, r.extent, mode);
  char text[160];
  std::snprintf(text, sizeof text, "%4d  %6.4f %6.4f  %5d %5d  %7.2f  %6.2f\n", n, s.glass.fx, s.glass.fy,
                s.pointer.x, s.pointer.y, e.pixels, e.cells);
  out << text;
}

}  // namespace

int report_recording(const std::string& file, int row, int grid, std::ostream& out, std::ostream& err) {
  SessionOptions options;
  options.row = row;
  options.grid = grid;
  options.recording = file;
  SessionResult result;
  try {
    result = run_calibration_session(options);
  } catch (const std::runtime_error& e) {
    // A session that throws never came to a result, so it ends with the usage status and not as a
    // missed goal.
    err << "padconf-accuracy: --recording " << file << ": " << e.what() << "\n";
    return kUsageStatus;
  }
  host::NamedLines named(err, "padconf-accuracy");
  std::ostream(&named) << result.panel_messages;
  // The dead panel is known only by these words in its messages, which are printed first so that
  // the user sees the reason.
  if (result.panel_messages.find("panel stays dead") != std::string::npos) return kUsageStatus;

  const ModeGeometry mode = mode_geometry(row);
  // A recording has no mounting chosen beforehand, so the direction in force after its own
  // calibration is passed.
  const ReportLine line = report_line(mode, result.direction, result);
  if (line.result.calibrated) {
    out << "Touches of the touch test, each aimed at a point of the " << grid << " x " << grid
        << " grid (fractions of the screen); where the pointer stood at the lift (pointer units) and how far "
           "from the point:\n";
    out << "   n   aim x  aim y  ptr x ptr y   pixels   cells\n";
    for (std::size_t i = 0; i < line.result.samples.size(); ++i)
      print_touch(out, static_cast<int>(i + 1), line.result.samples[i], line.result, mode);
    // A grid of 9 expects 81 touches; fewer are reported but still judged.
    const std::size_t aimed = static_cast<std::size_t>(grid) * static_cast<std::size_t>(grid);
    if (line.result.samples.size() < aimed)
      out << "The recording ends after " << line.result.samples.size() << " of the " << aimed
          << " touches of the grid; the figures are of those.\n";
    out << "\n";
  }
  print_header(out);
  print_line(out, line);
  // Tested after the line is printed, so a failed run still shows its line.
  if (!line.result.calibrated) return kMissedStatus;
  if (line.result.samples.empty()) {
    out << "The recording has no touches after the calibration's four.\n";
    return kMissedStatus;
  }
  out << (line_passes(line) ? "The touches meet the goal.\n"
                            : "The touches miss the goal: calibrate this panel again.\n");
  return line_passes(line) ? 0 : kMissedStatus;
}

}  // namespace accuracy
