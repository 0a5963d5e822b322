// Figures of the control panel, headless:
//   * start to the drawn main menu, in this process;
//   * the road of one change as a whole session (Feedback Sound opened by
//     touch, "Touch on only" and "OK" touched, Esc, the settings file
//     written), in this process and as a separate process.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "bench/support/bench_support.h"
#include "host/app/program_run.h"
#include "host/pc/machine/emulated_pc.h"
#include "host/ui/script.h"
#include "panel/padconf.h"

namespace {

const char* const kRoadOfOneChange =
    "expect \"Save & Exit\"\n"
    "touch-cell 9 15\nlift\n"      // the "Feedback Sound" entry
    "expect \"Touch on only\"\n"
    "touch-cell 10 32\nlift\n"     // "Touch on only"
    "touch-cell 18 35\nlift\n"     // "OK"
    "expect-at 9 43 \"Touch on only\"\n"
    "key Esc\n"
    "expect \"Save All Settings To\"\n"
    "key Enter\n"
    "expect-file QMPS2.INI 02@3\n";

// Feedback byte of the settings file back to silent, so that the session changes it.
void feedback_silent(const std::filesystem::path& dir) {
  std::fstream file(dir / "QMPS2.INI", std::ios::binary | std::ios::in | std::ios::out);
  file.seekp(3);
  file.put(1);
}

// A fresh data folder with the driver's default settings file, feedback silent.
std::filesystem::path bench_folder() {
  const std::filesystem::path dir = bench::temp_folder("padconf-bench");
  { bench::LaunchedPc first(dir); }  // the driver writes its default file
  feedback_silent(dir);
  return dir;
}

int run(host::EmulatedPc& pc) {
  return host::status_of_program_run([&] { panel::PADCONF(pc); });
}

void BM_StartToMainMenu(benchmark::State& state) {
  const auto dir = bench_folder();
  for (auto _ : state) {
    bench::LaunchedPc p(dir);
    bench::StopWhenRowShows hooks(19, "Save & Exit");  // the main menu stands
    p.pc.set_hooks(&hooks);
    if (run(p.pc) != 0) state.SkipWithError("the main menu did not come up");
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_StartToMainMenu)->Unit(benchmark::kMillisecond);

void BM_RoadOfOneChange(benchmark::State& state) {
  const auto dir = bench_folder();
  const host::Script script = bench::parsed_script(kRoadOfOneChange);
  for (auto _ : state) {
    state.PauseTiming();
    feedback_silent(dir);
    state.ResumeTiming();
    if (bench::run_session(dir, script, panel::PADCONF) != 0)
      state.SkipWithError("the session did not end with status 0");
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_RoadOfOneChange)->Unit(benchmark::kMillisecond);

void BM_RoadOfOneChangeProcess(benchmark::State& state) {
  const auto dir = bench_folder();
  const std::string script_file = (dir / "session.script").string();
  std::ofstream(script_file) << kRoadOfOneChange;
  for (auto _ : state) {
    state.PauseTiming();
    feedback_silent(dir);
    state.ResumeTiming();
    if (bench::run_process({PADCONF_PROGRAM, "--dir", dir.string(), "--script", script_file}).status != 0)
      state.SkipWithError("padconf did not end with status 0");
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_RoadOfOneChangeProcess)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
