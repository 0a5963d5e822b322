// One turn of the programs' input loop, INT 16h AH=01h (a key?) and INT 33h
// AX=0003h (the pointer's state), on the emulated PC with the resident touch
// driver, beside the same pair of calls where the machine does nothing but
// answer: what the driver's own work in a poll costs on top of the calls.
//   * BM_PollTurn: the launched PC and its driver, nothing touched;
//   * BM_PollTurnTouched: the same with a finger resting on the glass, so
//     the calibration record in force converts every poll's position;
//   * BM_PollTurnAfterCommand: a setting command between the turns, so the
//     driver's kept settings are decoded again each turn;
//   * BM_PollTurnNoDriver: the PC with nothing on INT 33h, its own share;
//   * BM_BarePair: the two calls through pc::Machine to a machine that
//     answers at once.
#include <benchmark/benchmark.h>

#include "bench/support/bench_support.h"
#include "host/pc/machine/emulated_pc.h"

namespace {

// Answers INT 16h with "no key" and INT 33h with a fixed state.
class AnsweringMachine final : public pc::Machine {
 public:
  void intr(uint8_t vector, pc::Regs& r) override {
    if (vector == 0x16) {
      r.set_zero(true);
    } else {
      r.bx = 0;
      r.cx = 320;
      r.dx = 100;
    }
  }
  uint8_t in8(uint16_t) override { return 0; }
  void out8(uint16_t, uint8_t) override {}
  uint8_t peek8(pc::FarPtr) override { return 0; }
  void poke8(pc::FarPtr, uint8_t) override {}
  void read(pc::FarPtr, std::span<uint8_t>) override {}
  void write(pc::FarPtr, std::span<const uint8_t>) override {}
  pc::FarPtr scratch(uint16_t) override { return pc::FarPtr{}; }
  void far_call(pc::FarPtr, pc::Regs&) override {}
  void spin(uint32_t) override {}
};

[[gnu::noinline]] void turn(pc::Machine& m, pc::Regs& key, pc::Regs& mouse) {
  key.ax = 0x0100;
  m.intr(0x16, key);
  mouse.ax = 0x0003;
  m.intr(0x33, mouse);
}

void count_turns(benchmark::State& state) {
  state.counters["turns/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

enum class Load { Idle, Touched, CommandEachTurn, NoDriver };

void run_turns(benchmark::State& state, Load load) {
  bench::IdlePc idle;
  host::EmulatedPc& pc = idle.launched.pc;
  if (load == Load::Touched) idle.launched.driver->press(0.3, 0.6);
  if (load == Load::NoDriver) pc.install_int33(nullptr);
  pc::Machine& m = pc;
  pc::Regs key, mouse;
  for (auto _ : state) {
    if (load == Load::CommandEachTurn) {
      pc::Regs command;
      command.ax = 0x8005;
      command.bx = 2;  // feedback sound
      command.dx = 2;
      m.intr(0x33, command);
    }
    turn(m, key, mouse);
    benchmark::DoNotOptimize(key.flags);
    benchmark::DoNotOptimize(mouse.cx);
  }
  count_turns(state);
}

void BM_PollTurn(benchmark::State& state) { run_turns(state, Load::Idle); }
BENCHMARK(BM_PollTurn);

void BM_PollTurnTouched(benchmark::State& state) { run_turns(state, Load::Touched); }
BENCHMARK(BM_PollTurnTouched);

void BM_PollTurnAfterCommand(benchmark::State& state) { run_turns(state, Load::CommandEachTurn); }
BENCHMARK(BM_PollTurnAfterCommand);

void BM_PollTurnNoDriver(benchmark::State& state) { run_turns(state, Load::NoDriver); }
BENCHMARK(BM_PollTurnNoDriver);

// Two calls through the emulated PC to vectors nobody serves (IRET at once).
void BM_EmptyVectorPair(benchmark::State& state) {
  bench::IdlePc idle;
  pc::Machine& m = idle.launched.pc;
  pc::Regs a, b;
  for (auto _ : state) {
    m.intr(0x60, a);
    m.intr(0x61, b);
    benchmark::DoNotOptimize(a.flags);
    benchmark::DoNotOptimize(b.cx);
  }
  count_turns(state);
}
BENCHMARK(BM_EmptyVectorPair);

void BM_BarePair(benchmark::State& state) {
  AnsweringMachine answering;
  pc::Machine& m = answering;
  pc::Regs key, mouse;
  for (auto _ : state) {
    turn(m, key, mouse);
    benchmark::DoNotOptimize(key.flags);
    benchmark::DoNotOptimize(mouse.cx);
  }
  count_turns(state);
}
BENCHMARK(BM_BarePair);

}  // namespace

BENCHMARK_MAIN();
