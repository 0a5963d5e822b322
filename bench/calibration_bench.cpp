// Figures of the calibration, headless:
//   * one calibration in mode 03h and one in 1280 x 1024 with 256 colours
//     (mode 107h, the largest pixel screen), each from the Enter on "Start"
//     to the calibration page again (four targets taken, the touch test
//     ended with Esc); goals below 50 ms and 100 ms;
//   * a calibration in each of the 43 rows, one after another in one
//     session, in this process and as a padconf process whose peak resident
//     set is reported; goals below 2 s and 32 MB;
//   * the whole accuracy report: every row in each of the eight panel
//     mountings, with 9 x 9 touches each; goal below 30 s.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/support/bench_support.h"
#include "tools/accuracy/calibration_script.h"
#include "tools/accuracy/calibration_session.h"
#include "tools/accuracy/error_figures.h"
#include "tools/accuracy/mounting.h"
#include "tools/accuracy/selection.h"

namespace {

std::vector<int> every_row() {
  std::string error;
  return *accuracy::parse_rows(accuracy::kDefaultRows, error);
}

// One calibration of `row` with a panel of `mounting`, its glyph files from
// the build, measured with the report's grid unless `grid` says otherwise.
accuracy::SessionResult calibrate(int row, uint8_t mounting, int grid = accuracy::SessionOptions{}.grid) {
  accuracy::SessionOptions options;
  options.row = row;
  options.mounting = mounting;
  options.grid = grid;
  options.fonts_beside = PADCONF_PROGRAM;
  return accuracy::run_calibration_session(options);
}

// The wall time of the calibration itself, from "Start" to the page again.
void time_calibration(benchmark::State& state, int row, const char* failure) {
  for (auto _ : state) {
    const accuracy::SessionResult r = calibrate(row, 0, 0);  // no touches to measure
    if (!r.calibrated) state.SkipWithError(failure);
    state.SetIterationTime(r.seconds_start_to_page);
  }
}

void BM_CalibrationMode03h(benchmark::State& state) {
  time_calibration(state, 4, "the calibration in mode 03h did not go through");
}
BENCHMARK(BM_CalibrationMode03h)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_CalibrationMode107h(benchmark::State& state) {
  time_calibration(state, 23, "the calibration in mode 107h did not go through");
}
BENCHMARK(BM_CalibrationMode107h)->UseManualTime()->Unit(benchmark::kMillisecond);

// One session, as a technician would calibrate every mode: each row chosen
// on the page, "Start", its four targets, Esc in the touch test; at the end
// the program left, which saves the settings file. The whole run is timed.
void BM_CalibrationEveryRowInOneSession(benchmark::State& state) {
  const std::vector<int> rows = every_row();
  const std::string script = accuracy::calibrations_in_turn(rows, 4);
  for (auto _ : state) {
    if (accuracy::run_script(script, 0, PADCONF_PROGRAM).status != 0) state.SkipWithError("the session did not end with status 0");
  }
  state.counters["rows"] = static_cast<double>(rows.size());
}
BENCHMARK(BM_CalibrationEveryRowInOneSession)->Unit(benchmark::kMillisecond);

// The same session as a padconf process, each time on a data folder it
// makes (and puts its glyph files in), with the largest resident set it
// reached.
void BM_CalibrationEveryRowProcess(benchmark::State& state) {
  const std::filesystem::path dir = bench::temp_folder("padconf-calibration-bench");
  const std::filesystem::path data = dir / "c";
  const std::string script_file = (dir / "every-row.script").string();
  std::ofstream(script_file) << accuracy::calibrations_in_turn(every_row(), 4);
  long peak_kib = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::filesystem::remove_all(data);
    state.ResumeTiming();
    const bench::ProcessRun run =
        bench::run_process({PADCONF_PROGRAM, "--dir", data.string(), "--script", script_file, "--sound", "off"});
    if (run.status != 0) state.SkipWithError("padconf did not end with status 0");
    peak_kib = std::max(peak_kib, run.peak_kib);
  }
  state.counters["peak_MiB"] = static_cast<double>(peak_kib) / 1024.0;
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_CalibrationEveryRowProcess)->Unit(benchmark::kMillisecond);

// The report as `padconf-accuracy` runs it by default, whole runs included
// (program start, the page, the measuring touches).
void BM_AccuracyReportAllRowsAndMountings(benchmark::State& state) {
  const std::vector<int> rows = every_row();
  for (auto _ : state) {
    int missed = 0;
    for (int row : rows) {
      for (uint8_t mounting = 0; mounting < accuracy::kMountings; ++mounting) {
        const accuracy::SessionResult r = calibrate(row, mounting);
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
