// What the benchmarks share: a scratch folder, the PC as the launcher sets
// it up, hooks that feed a run no input, a session run in this process and
// a whole program run as a separate process.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "host/pc/dos/program_exit.h"
#include "host/pc/machine/clock.h"
#include "host/pc/machine/emulated_pc.h"
#include "host/touch/touch_driver.h"
#include "host/ui/script.h"
#include "pc/machine.h"

namespace bench {

// A new empty folder under the system's temporary folder.
std::filesystem::path temp_folder(const std::string& prefix);

// The emulated PC with the resident touch driver loaded, as the launcher has it.
struct LaunchedPc {
  explicit LaunchedPc(const std::filesystem::path& dir);
  host::EmulatedPc pc;
  std::ostringstream warnings;
  std::unique_ptr<host::touch::TouchDriver> driver;
};

// A scratch folder from temp_folder(), removed with everything in it when
// the holder goes.
struct TempFolder {
  explicit TempFolder(const std::string& prefix) : path(temp_folder(prefix)) {}
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  std::filesystem::path path;
};

// Virtual time moved on to just past the next timer tick, as the headless
// runner does while a program waits for input.
inline void let_a_tick_pass(host::EmulatedPc& pc) { pc.charge(pc.clock().next_tick_ns() - pc.clock().now_ns() + 1); }

// A program that polls for ever, with nobody feeding it input.
struct NoInput final : host::HostHooks {
  void on_idle(host::EmulatedPc&) override {}
  void on_tick(host::EmulatedPc&) override {}
};

// The launched PC over a scratch folder of its own, fed no input: what the
// benchmarks of single calls through the PC and its driver start from. The
// folder goes once the PC and its driver have.
struct IdlePc {
  IdlePc() : launched(folder.path) { launched.pc.set_hooks(&hooks); }
  ~IdlePc() { launched.pc.set_hooks(nullptr); }
  IdlePc(const IdlePc&) = delete;
  IdlePc& operator=(const IdlePc&) = delete;
  TempFolder folder{"padconf-bench"};
  LaunchedPc launched;
  NoInput hooks;
};

// Ends the run (status 0) as soon as screen row `row` shows `text`, the
// program standing and waiting for input; until then time moves on a tick
// at a time.
struct StopWhenRowShows final : host::HostHooks {
  StopWhenRowShows(int shown_row, std::string shown_text) : row(shown_row), text(std::move(shown_text)) {}
  void on_idle(host::EmulatedPc& pc) override {
    if (pc.text_screen().row_text(row).find(text) != std::string::npos) throw host::ProgramStopped{0};
    let_a_tick_pass(pc);
  }
  void on_tick(host::EmulatedPc&) override {}
  int row;
  std::string text;
};

// VESA mode 107h (1280x1024, 256 colours) set on `pc`: window A's
// granularity in bytes, from the mode information block. Aborts when the
// BIOS refuses either call.
uint32_t enter_mode_107h(host::EmulatedPc& pc);

// A benchmark's own session script; one that does not parse ends the program.
host::Script parsed_script(const std::string& text);

// `program` on a launched PC over `dir` under `script`, as the headless
// runner runs it: the status the launcher would give.
int run_session(const std::filesystem::path& dir, const host::Script& script, void (*program)(pc::Machine&));

struct ProcessRun {
  int status = -1;     // exit status, -1 when it did not exit normally
  long peak_kib = 0;   // largest resident set
};

// Runs `args` (program first) with stdout to /dev/null and waits for it.
ProcessRun run_process(const std::vector<std::string>& args);

}  // namespace bench
