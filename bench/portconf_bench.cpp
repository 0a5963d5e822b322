// Figures of the serial-port setup program, headless:
//   * start to the drawn main screen (banner, data file, screen with its
//     one-second blinking warning in virtual time), in this process;
//   * a whole session: a port edited through the form (with the address
//     retype), the way out and the file rewritten, in this process;
//   * the same session as a separate process, as a provisioning script runs it;
//   * terminal bytes the terminal frontend writes for the main screen's
//     first frame, for a menu move (Down) and for the pointer moving one
//     cell, in each colour depth (counter "bytes"; the time is the writer's).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "bench/support/bench_support.h"
#include "host/pc/dos/program_exit.h"
#include "host/pc/machine/emulated_pc.h"
#include "host/pc/machine/keyboard.h"
#include "host/ui/pointer_overlay.h"
#include "host/ui/script.h"
#include "host/ui/terminal_frame.h"
#include "host/ui/terminal_writer.h"
#include "pc/key_names.h"
#include "portsetup/portconf.h"

namespace {

constexpr unsigned char kStandardFile[32] = {0xF8, 0x03, '1', 0x04, 0xEF, 0x0C, 0x21, 0x20, 0xF8, 0x02, '2',
                                             0x03, 0xF7, 0x0B, 0x21, 0x20, 0xE8, 0x03, '3', 0x04, 0xEF, 0x0C,
                                             0x21, 0x20, 0xE8, 0x02, '4', 0x03, 0xF7, 0x0B, 0x21, 0x20};

const char* const kSession =
    "expect-at 22 12 \"SELECT FUNCTION\"\n"
    "key Down\nkey Enter\n"
    "type \"2e8\"\nkey Enter\n"       // retyped as 02E8
    "expect-at 11 49 \"02E8\"\nkey Enter\n"
    "type \"5\"\nkey Enter\n"
    "expect-at 11 39 \"COM1 PORT=02E8h IRQ=5 \"\n"
    "key Up\nkey Enter\n";

std::filesystem::path bench_folder() {
  const std::filesystem::path dir = bench::temp_folder("portconf-bench");
  std::ofstream(dir / "QMCOMSET.INI", std::ios::binary)
      .write(reinterpret_cast<const char*>(kStandardFile), sizeof kStandardFile);
  return dir;
}

int run(host::EmulatedPc& pc) {
  return host::status_of_run([&] { portsetup::PORTCONF(pc); });
}

void BM_StartToDrawnScreen(benchmark::State& state) {
  const auto dir = bench_folder();
  for (auto _ : state) {
    bench::LaunchedPc p(dir);
    bench::StopWhenRowShows hooks(22, "SELECT FUNCTION");  // the main screen stands
    p.pc.set_hooks(&hooks);
    if (run(p.pc) != 0) state.SkipWithError("the main screen did not come up");
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_StartToDrawnScreen)->Unit(benchmark::kMillisecond);

void BM_EditAndExitSession(benchmark::State& state) {
  const auto dir = bench_folder();
  const host::Script script = bench::parsed_script(kSession);
  for (auto _ : state)
    if (bench::run_session(dir, script, portsetup::PORTCONF) != 0)
      state.SkipWithError("the session did not end with status 0");
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_EditAndExitSession)->Unit(benchmark::kMillisecond);

void BM_EditAndExitSessionProcess(benchmark::State& state) {
  const auto dir = bench_folder();
  const std::string script_file = (dir / "session.script").string();
  std::ofstream(script_file) << kSession;
  for (auto _ : state)
    if (bench::run_process({PORTCONF_PROGRAM, "--dir", dir.string(), "--script", script_file}).status != 0)
      state.SkipWithError("portconf did not end with status 0");
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_EditAndExitSessionProcess)->Unit(benchmark::kMillisecond);

// The main screen as it first stands, and again after one Down.
struct MenuScreens {
  host::TextScreen before, after;
};

struct CaptureMenuMove final : host::HostHooks {
  MenuScreens screens;
  int step = 0;
  void on_idle(host::EmulatedPc& pc) override {
    const host::TextScreen screen = pc.text_screen();
    if (step == 0 && screen.row_text(22).find("SELECT FUNCTION") != std::string::npos) {
      screens.before = screen;
      pc.keyboard().push(*pc::key_from_name("Down"));
      step = 1;
    } else if (step == 1 && screen.cells != screens.before.cells) {
      screens.after = screen;
      throw host::ProgramStopped{0};
    }
    bench::let_a_tick_pass(pc);
  }
  void on_tick(host::EmulatedPc&) override {}
};

const MenuScreens& menu_screens() {
  static const MenuScreens screens = [] {
    const auto dir = bench_folder();
    bench::LaunchedPc p(dir);
    CaptureMenuMove hooks;
    p.pc.set_hooks(&hooks);
    if (run(p.pc) != 0 || hooks.step != 1) std::abort();
    std::filesystem::remove_all(dir);
    return hooks.screens;
  }();
  return screens;
}

constexpr host::ColourDepth kDepths[] = {host::ColourDepth::truecolor, host::ColourDepth::palette256,
                                         host::ColourDepth::palette16, host::ColourDepth::palette8,
                                         host::ColourDepth::monochrome};
constexpr const char* kDepthNames[] = {"truecolor", "256", "16", "8", "none"};

host::TerminalFrame frame_of(const host::TextScreen& screen) { return host::frame_from_screen(screen, 80, 25); }

void BM_TerminalFirstFrame(benchmark::State& state) {
  const host::TerminalFrame frame = frame_of(menu_screens().before);
  size_t bytes = 0;
  for (auto _ : state) {
    host::TerminalWriter writer(kDepths[state.range(0)]);
    bytes = writer.render(frame).size();
  }
  state.counters["bytes"] = static_cast<double>(bytes);
  state.SetLabel(kDepthNames[state.range(0)]);
}
BENCHMARK(BM_TerminalFirstFrame)->DenseRange(0, 4);

// Each iteration moves there and back; the figure is one way.
void run_change(benchmark::State& state, const host::TerminalFrame& a, const host::TerminalFrame& b) {
  host::TerminalWriter writer(kDepths[state.range(0)]);
  writer.render(a);
  size_t bytes = 0;
  for (auto _ : state) {
    bytes = writer.render(b).size();
    writer.render(a);
  }
  state.counters["bytes"] = static_cast<double>(bytes);
  state.SetLabel(kDepthNames[state.range(0)]);
}

void BM_TerminalMenuMove(benchmark::State& state) {
  run_change(state, frame_of(menu_screens().before), frame_of(menu_screens().after));
}
BENCHMARK(BM_TerminalMenuMove)->DenseRange(0, 4);

void BM_TerminalPointerMove(benchmark::State& state) {
  host::TextScreen here = menu_screens().before, there = here;
  host::draw_text_pointer(here, host::PointerInput::Shown{320, 96, 640, 200});
  host::draw_text_pointer(there, host::PointerInput::Shown{328, 96, 640, 200});
  run_change(state, frame_of(here), frame_of(there));
}
BENCHMARK(BM_TerminalPointerMove)->DenseRange(0, 4);

}  // namespace

BENCHMARK_MAIN();
