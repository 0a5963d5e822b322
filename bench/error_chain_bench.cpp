// What putting a routine on the error handler's chain of running routines
// costs, beside one turn of the programs' polling loop (a key check and a
// pointer poll on the emulated PC) with and without a guarded routine in it.
#include <benchmark/benchmark.h>

#include "bench/support/bench_support.h"
#include "host/pc/machine/emulated_pc.h"
#include "state/active_routine.h"

namespace {

[[gnu::noinline]] int plain_routine(int x) {
  benchmark::DoNotOptimize(x);
  return x + 1;
}

[[gnu::noinline]] int guarded_routine(int x, errors::Caller caller = errors::Caller::here()) {
  ACTIVE_ROUTINE("GUARDED", caller);
  benchmark::DoNotOptimize(x);
  return x + 1;
}

void BM_RoutineCall(benchmark::State& state) {
  const bool guarded = state.range(0) != 0;
  ACTIVE_PROGRAM("BENCH");
  int x = 0;
  for (auto _ : state) x = guarded ? guarded_routine(x) : plain_routine(x);
  benchmark::DoNotOptimize(x);
}
BENCHMARK(BM_RoutineCall)->ArgName("guarded")->Arg(0)->Arg(1);

// One turn of a polling loop whose pointer poll sits in a routine of its own.
void BM_PollTurn(benchmark::State& state) {
  const bool guarded = state.range(0) != 0;
  bench::IdlePc idle;
  pc::Machine& m = idle.launched.pc;
  ACTIVE_PROGRAM("BENCH");
  const auto poll = [&m] {
    pc::Regs mouse;
    mouse.ax = 0x0003;
    m.intr(0x33, mouse);
    return static_cast<int>(mouse.bx);
  };
  for (auto _ : state) {
    pc::Regs key;
    key.ax = 0x0100;
    m.intr(0x16, key);
    int buttons;
    if (guarded) {
      ACTIVE_ROUTINE("MOUSE_INPU", errors::Caller::here());
      buttons = poll();
    } else {
      buttons = poll();
    }
    benchmark::DoNotOptimize(buttons);
  }
}
BENCHMARK(BM_PollTurn)->ArgName("guarded")->Arg(0)->Arg(1);

}  // namespace

BENCHMARK_MAIN();
