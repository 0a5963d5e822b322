/*
 * Gives the benchmarks two ways to run a program: in this process on an emulated PC, or as a
 * process of its own. An in-process run builds a LaunchedPc over a folder, hooks a headless runner
 * to it before the program starts, and has the runner give the final status. A separate process is
 * spawned with its output discarded and waited for along with its memory figure. A folder, video
 * mode, script or process that cannot be had aborts the benchmark, so no figures come from a
 * broken setup.
 */
#include "bench/support/bench_support.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>

#include "host/pc/dos/program_exit.h"
#include "host/touch/driver_factory.h"
#include "host/ui/headless_runner.h"

extern char** environ;

namespace bench {

std::filesystem::path temp_folder(const std::string& prefix) {
  std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
  if (!mkdtemp(pattern.data())) std::abort();
  return pattern;
}

TempFolder::~TempFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(path, ignored);
}

LaunchedPc::LaunchedPc(const std::filesystem::path& dir) : pc(host::PcConfig{dir}) {
  driver = host::touch::make_driver(host::touch::DriverKind::Touch, {}, pc, dir, warnings);
  // The PC is handed plain pointers; the driver itself stays owned by this struct.
  pc.install_int33(driver.get());
  pc.set_pointer_input(driver.get());
}

uint32_t enter_mode_107h(host::EmulatedPc& pc) {
  pc::Regs r{};
  r.ax = 0x4F02;
  r.bx = 0x107;
  pc.intr(0x10, r);
  if (r.ax != 0x004F) std::abort();
  const pc::FarPtr info = pc.scratch(256);
  pc::Regs q{};
  q.ax = 0x4F01;
  q.cx = 0x107;
  q.es = info.seg;
  q.di = info.off;
  pc.intr(0x10, q);
  const auto byte_at = [&](uint16_t offset) { return pc.peek8(pc::FarPtr{info.seg, static_cast<uint16_t>(info.off + offset)}); };
  // Low byte first: 64 and 0 give 64 * 1024 = 65536 bytes. Zero is refused below because the
  // window benchmark divides by the result.
  const uint32_t granule = (byte_at(4) | (byte_at(5) << 8)) * 1024u;  // offset 4, in KB
  if (q.ax != 0x004F || granule == 0) std::abort();
  return granule;
}

host::Script parsed_script(const std::string& text) {
  std::string error;
  std::optional<host::Script> script = host::parse_script(text, error);
  if (!script) std::abort();
  return std::move(*script);
}

int run_session(const std::filesystem::path& dir, const host::Script& script, void (*program)(pc::Machine&)) {
  LaunchedPc launched(dir);
  host::RunnerOptions options;
  options.drive_c = dir;
  host::HeadlessRunner runner(script, options);
  launched.pc.set_hooks(&runner);
  return runner.finish(launched.pc, host::status_of_run([&] { program(launched.pc); }));
}

ProcessRun run_process(const std::vector<std::string>& args) {
  std::vector<std::string> text = args;
  std::vector<char*> argv;
  for (std::string& a : text) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) std::abort();
  posix_spawn_file_actions_destroy(&actions);
  int status = 0;
  rusage usage{};
  // wait4() gives the usage of this one child, where getrusage() would give figures over all
  // children waited for.
  wait4(pid, &status, 0, &usage);
  return ProcessRun{WIFEXITED(status) ? WEXITSTATUS(status) : -1, usage.ru_maxrss};
}

}  // namespace bench
