// Figures of the serial-port setup program, headless:
//   * start to the drawn main screen (banner, data file, screen with its
//     one-second blinking warning in virtual time), in this process;
//   * a whole session: a port edited through the form (with the address
//     retype), the way out and the file rewritten, in this process;
//   * the same session as a separate process, as a provisioning script runs it.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "host/pc/clock.h"
#include "host/pc/emulated_pc.h"
#include "host/pc/program_exit.h"
#include "host/touch/driver_factory.h"
#include "host/ui/headless_runner.h"
#include "host/ui/script.h"
#include "portsetup/portconf.h"

extern char** environ;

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
  std::string pattern = (std::filesystem::temp_directory_path() / "portconf-bench-XXXXXX").string();
  if (!mkdtemp(pattern.data())) std::abort();
  std::ofstream(std::filesystem::path(pattern) / "QMCOMSET.INI", std::ios::binary)
      .write(reinterpret_cast<const char*>(kStandardFile), sizeof kStandardFile);
  return pattern;
}

// Ends the run as soon as the main screen stands and waits for a key; until
// then virtual time moves on a tick at a time, as the headless runner does.
struct StopAtMainScreen final : host::HostHooks {
  void on_idle(host::EmulatedPc& pc) override {
    if (pc.text_screen().row_text(22).find("SELECT FUNCTION") != std::string::npos) throw host::ProgramStopped{0};
    pc.charge(pc.clock().next_tick_ns() - pc.clock().now_ns() + 1);
  }
  void on_tick(host::EmulatedPc&) override {}
};

// The PC as the launcher sets it up: the resident driver is there too.
struct Pc {
  explicit Pc(const std::filesystem::path& dir) : pc(host::PcConfig{dir}) {
    driver = host::touch::make_driver(host::touch::DriverKind::Touch, {}, pc, dir, warnings);
    pc.install_int33(driver.get());
    pc.set_pointer_input(driver.get());
  }
  host::EmulatedPc pc;
  std::ostringstream warnings;
  std::unique_ptr<host::touch::TouchDriver> driver;
};

int run(host::EmulatedPc& pc) {
  try {
    PORTCONF(pc);
  } catch (const host::ProgramExit& exit) {
    return exit.status;
  } catch (const host::ProgramStopped& stop) {
    return stop.status;
  }
  return -1;
}

void BM_StartToDrawnScreen(benchmark::State& state) {
  const auto dir = bench_folder();
  for (auto _ : state) {
    Pc p(dir);
    StopAtMainScreen hooks;
    p.pc.set_hooks(&hooks);
    if (run(p.pc) != 0) state.SkipWithError("the main screen did not come up");
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_StartToDrawnScreen)->Unit(benchmark::kMillisecond);

void BM_EditAndExitSession(benchmark::State& state) {
  const auto dir = bench_folder();
  std::string error;
  const std::optional<host::Script> script = host::parse_script(kSession, error);
  if (!script) std::abort();
  for (auto _ : state) {
    Pc p(dir);
    host::RunnerOptions options;
    options.drive_c = dir;
    host::HeadlessRunner runner(*script, options);
    p.pc.set_hooks(&runner);
    const int status = runner.finish(p.pc, run(p.pc));
    if (status != 0) state.SkipWithError("the session did not end with status 0");
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_EditAndExitSession)->Unit(benchmark::kMillisecond);

void BM_EditAndExitSessionProcess(benchmark::State& state) {
  const auto dir = bench_folder();
  const std::string script_file = (dir / "session.script").string();
  std::ofstream(script_file) << kSession;
  std::string program = PORTCONF_PROGRAM, flag_dir = "--dir", folder = dir.string(), flag_script = "--script",
              script_path = script_file;
  char* argv[] = {program.data(), flag_dir.data(), folder.data(), flag_script.data(), script_path.data(), nullptr};
  for (auto _ : state) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ) != 0) std::abort();
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) state.SkipWithError("portconf did not end with status 0");
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_EditAndExitSessionProcess)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
