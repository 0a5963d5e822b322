// Figures of the calibration, headless, in this process:
//   * one calibration in mode 03h, from the Enter on "Start" to the
//     calibration page again (four targets taken, the touch test ended
//     with Esc); goal below 50 ms;
//   * a calibration in each of the rows the cell screens serve (the standard
//     VGA modes and the VESA text modes), one after another in one session;
//   * the whole accuracy report: every one of those rows in each of the
//     eight panel mountings, with 9 x 9 touches each; goal below 10 s.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "tools/accuracy/calibration_script.h"
#include "tools/accuracy/calibration_session.h"
#include "tools/accuracy/error_figures.h"
#include "tools/accuracy/mounting.h"
#include "tools/accuracy/selection.h"

namespace {

std::vector<int> rows_of_the_cell_screens() {
  std::string error;
  return *accuracy::parse_rows(accuracy::kDefaultRows, error);
}

// The wall time of the calibration itself, from "Start" to the page again.
bool calibrate(int row, uint8_t mounting, int grid, double& seconds) {
  accuracy::SessionOptions options;
  options.row = row;
  options.mounting = mounting;
  options.grid = grid;
  const accuracy::SessionResult r = accuracy::run_calibration_session(options);
  seconds += r.seconds_start_to_page;
  return r.calibrated;
}

void BM_CalibrationMode03h(benchmark::State& state) {
  for (auto _ : state) {
    double seconds = 0;
    if (!calibrate(4, 0, 0, seconds)) state.SkipWithError("the calibration in mode 03h did not go through");
    state.SetIterationTime(seconds);
  }
}
BENCHMARK(BM_CalibrationMode03h)->UseManualTime()->Unit(benchmark::kMillisecond);

// One session, as a technician would calibrate every mode: each row chosen
// on the page, "Start", its four targets, Esc in the touch test; at the end
// the program left, which saves the settings file. The whole run is timed.
void BM_CalibrationEveryCellScreenRowInOneSession(benchmark::State& state) {
  const std::vector<int> rows = rows_of_the_cell_screens();
  const std::string script = accuracy::calibrations_in_turn(rows, 4);
  for (auto _ : state) {
    if (accuracy::run_script(script, 0).status != 0) state.SkipWithError("the session did not end with status 0");
  }
  state.counters["rows"] = static_cast<double>(rows.size());
}
BENCHMARK(BM_CalibrationEveryCellScreenRowInOneSession)->Unit(benchmark::kMillisecond);

// The report as `padconf-accuracy` runs it by default, whole runs included
// (program start, the page, the measuring touches).
void BM_AccuracyReportAllRowsAndMountings(benchmark::State& state) {
  const std::vector<int> rows = rows_of_the_cell_screens();
  for (auto _ : state) {
    int missed = 0;
    for (int row : rows) {
      for (uint8_t mounting = 0; mounting < accuracy::kMountings; ++mounting) {
        accuracy::SessionOptions options;
        options.row = row;
        options.mounting = mounting;
        const accuracy::SessionResult r = accuracy::run_calibration_session(options);
        if (!r.calibrated ||
            !accuracy::error_figures(r.samples, r.extent, accuracy::mode_geometry(row)).meets_goal)
          ++missed;
      }
    }
    if (missed) state.SkipWithError((std::to_string(missed) + " runs missed the goal").c_str());
  }
  state.counters["runs"] = static_cast<double>(rows.size() * accuracy::kMountings);
}
BENCHMARK(BM_AccuracyReportAllRowsAndMountings)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
