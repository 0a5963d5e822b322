// Figures of a program's start as a separate process, beside the smallest
// process there is (/bin/true):
//   * padconf --version: exec, the dynamic loader, the command line, exit;
//   * a headless session (Esc at the main menu, then the save) to its exit;
//   * what each loads: its peak resident memory and the shared objects the
//     dynamic loader mapped for it (the libraries it needs, and theirs),
//     which a terminal or headless run keeps to the few it uses itself as
//     the window's libraries come with its module alone.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/ptrace.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/support/bench_support.h"

namespace {

const char* const kLeaveAtTheMainMenu = "expect \"Save & Exit\"\nkey Esc\nexpect \"Save All Settings To\"\nkey Enter\n";

// The libraries the dynamic loader maps for one run of `args`, as its own
// record of them says (LD_DEBUG=files).
long shared_objects_loaded(const std::vector<std::string>& args) {
  const auto dir = bench::temp_folder("padconf-bench-ld");
  const std::filesystem::path record = dir / "ld";
  setenv("LD_DEBUG", "files", 1);
  setenv("LD_DEBUG_OUTPUT", record.c_str(), 1);
  bench::run_process(args);
  unsetenv("LD_DEBUG");
  unsetenv("LD_DEBUG_OUTPUT");
  long count = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    std::ifstream in(entry.path());
    for (std::string line; std::getline(in, line);)
      if (line.find("generating link map") != std::string::npos) ++count;
  }
  std::filesystem::remove_all(dir);
  return count;
}

// The peak resident memory of one run of `args`, read from the kernel's
// own high-water mark just before the process ends. (The rusage of a
// child counts the memory of whoever spawned it too, here this benchmark.)
long peak_resident_kib(const std::vector<std::string>& args) {
  std::vector<std::string> text = args;
  std::vector<char*> argv;
  for (std::string& a : text) argv.push_back(a.data());
  argv.push_back(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, 1);
    ptrace(PTRACE_TRACEME, 0, nullptr, nullptr);
    execv(argv[0], argv.data());
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);  // stopped at its exec
  ptrace(PTRACE_SETOPTIONS, pid, nullptr, PTRACE_O_TRACEEXIT);
  ptrace(PTRACE_CONT, pid, nullptr, nullptr);
  long peak_kib = 0;
  while (waitpid(pid, &status, 0) == pid && WIFSTOPPED(status)) {
    if (status >> 8 == (SIGTRAP | (PTRACE_EVENT_EXIT << 8))) {
      std::ifstream in("/proc/" + std::to_string(pid) + "/status");
      for (std::string line; std::getline(in, line);)
        if (line.rfind("VmHWM:", 0) == 0) peak_kib = std::stol(line.substr(6));
    }
    // Signals other than the tracer's own stops go on to the program.
    const int signal = WSTOPSIG(status) == SIGTRAP ? 0 : WSTOPSIG(status);
    ptrace(PTRACE_CONT, pid, nullptr, signal);
  }
  return peak_kib;
}

void run_and_count(benchmark::State& state, const std::vector<std::string>& args) {
  for (auto _ : state)
    if (bench::run_process(args).status != 0) state.SkipWithError("the program did not end with status 0");
  state.counters["peak_RSS_MiB"] = static_cast<double>(peak_resident_kib(args)) / 1024.0;
  state.counters["shared_objects"] = static_cast<double>(shared_objects_loaded(args));
}

void BM_TrueProcess(benchmark::State& state) { run_and_count(state, {"/bin/true"}); }
BENCHMARK(BM_TrueProcess)->Unit(benchmark::kMicrosecond);

void BM_VersionProcess(benchmark::State& state) { run_and_count(state, {PADCONF_PROGRAM, "--version"}); }
BENCHMARK(BM_VersionProcess)->Unit(benchmark::kMicrosecond);

void BM_HeadlessSessionProcess(benchmark::State& state) {
  const auto dir = bench::temp_folder("padconf-bench");
  const std::string script_file = (dir / "session.script").string();
  std::ofstream(script_file) << kLeaveAtTheMainMenu;
  run_and_count(state, {PADCONF_PROGRAM, "--dir", (dir / "data").string(), "--display", "none", "--script",
                        script_file});
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_HeadlessSessionProcess)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
