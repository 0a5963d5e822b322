// Figures of the emulated PC and of a whole headless run:
//   * turns a second of a polling loop of INT 16h AH=01h plus INT 33h AX=0003h
//     (the shape of every input loop of the programs);
//   * start-up to exit of padconf (Esc at the main menu) in this process, headless;
//   * the same as a separate process, with its peak resident memory.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench/support/bench_support.h"
#include "host/pc/machine/emulated_pc.h"
#include "panel/padconf.h"

namespace {

// The main menu waits for the user: Esc starts the exit sequence, whose
// one-second pause then runs out with no key.
const char* const kLeaveAtTheMainMenu = "expect \"Save & Exit\"\nkey Esc\n";

void BM_PollLoop(benchmark::State& state) {
  bench::IdlePc idle;
  pc::Machine& m = idle.launched.pc;
  for (auto _ : state) {
    pc::Regs key;
    key.ax = 0x0100;
    m.intr(0x16, key);
    pc::Regs mouse;
    mouse.ax = 0x0003;
    m.intr(0x33, mouse);
    benchmark::DoNotOptimize(key.flags);
    benchmark::DoNotOptimize(mouse.bx);
  }
  state.counters["turns/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PollLoop);

// Start-up, banner, the exit sequence with its one-second pause for a key
// (virtual time moves on while the program waits) and the save.
void BM_StartupToExitInProcess(benchmark::State& state) {
  const auto dir = bench::temp_folder("padconf-bench");
  const host::Script script = bench::parsed_script(kLeaveAtTheMainMenu);
  for (auto _ : state)
    if (bench::run_session(dir, script, panel::PADCONF) != 0) state.SkipWithError("padconf did not end with status 0");
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_StartupToExitInProcess)->Unit(benchmark::kMillisecond);

// The whole process as a user starts it: exec, data folder, run, exit.
void BM_StartupToExitProcess(benchmark::State& state) {
  const auto dir = bench::temp_folder("padconf-bench");
  const std::string script_file = (dir / "session.script").string();
  std::ofstream(script_file) << kLeaveAtTheMainMenu;
  long peak_kib = 0;
  for (auto _ : state) {
    const bench::ProcessRun run = bench::run_process({PADCONF_PROGRAM, "--dir", dir.string(), "--script", script_file});
    peak_kib = std::max(peak_kib, run.peak_kib);
    if (run.status != 0) state.SkipWithError("padconf did not end with status 0");
  }
  state.counters["peak_RSS_MiB"] = static_cast<double>(peak_kib) / 1024.0;
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_StartupToExitProcess)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
