// Figures of the emulated PC and of a whole headless run:
//   * turns a second of a polling loop of INT 16h AH=01h plus INT 33h AX=0003h
//     (the shape of every input loop of the programs);
//   * start-up to exit of padconf in this process, headless;
//   * the same as a separate process, with its peak resident memory.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>

#include "bench/support/bench_support.h"
#include "host/pc/emulated_pc.h"
#include "host/pc/program_exit.h"
#include "host/ui/headless_runner.h"
#include "panel/padconf.h"

namespace {

// A program that polls for ever, with nobody feeding it input.
struct NoInput final : host::HostHooks {
  void on_idle(host::EmulatedPc&) override {}
  void on_tick(host::EmulatedPc&) override {}
};

void BM_PollLoop(benchmark::State& state) {
  const auto dir = bench::temp_folder("padconf-bench");
  bench::LaunchedPc launched(dir);
  host::EmulatedPc& pc = launched.pc;
  NoInput hooks;
  pc.set_hooks(&hooks);
  pc::Machine& m = pc;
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
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_PollLoop);

// Start-up, banner, the exit sequence with its one-second pause for a key
// (virtual time moves on while the program waits) and the save.
void BM_StartupToExitInProcess(benchmark::State& state) {
  const auto dir = bench::temp_folder("padconf-bench");
  for (auto _ : state) {
    bench::LaunchedPc launched(dir);
    host::EmulatedPc& pc = launched.pc;
    host::RunnerOptions options;
    options.drive_c = dir;
    host::HeadlessRunner runner(host::Script{}, options);
    pc.set_hooks(&runner);
    int status = -1;
    try {
      PADCONF(pc);
    } catch (const host::ProgramExit& exit) {
      status = exit.status;
    }
    if (status != 0) state.SkipWithError("padconf did not end with status 0");
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_StartupToExitInProcess)->Unit(benchmark::kMillisecond);

// The whole process as a user starts it: exec, data folder, run, exit.
void BM_StartupToExitProcess(benchmark::State& state) {
  const auto dir = bench::temp_folder("padconf-bench");
  long peak_kib = 0;
  for (auto _ : state) {
    const bench::ProcessRun run = bench::run_process({PADCONF_PROGRAM, "--dir", dir.string(), "--display", "none"});
    peak_kib = std::max(peak_kib, run.peak_kib);
    if (run.status != 0) state.SkipWithError("padconf did not end with status 0");
  }
  state.counters["peak_RSS_MiB"] = static_cast<double>(peak_kib) / 1024.0;
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_StartupToExitProcess)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
