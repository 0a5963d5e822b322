// Figures of the control panel in a terminal, as a user runs it: padconf in
// a pseudo-terminal (80x25, 256 colours), then
//   * terminal bytes written for the first frame and for one menu move (Down);
//   * CPU time used while it sits idle at the main menu for 10 seconds.
// Prints the figures; a plain program, as a timed loop would measure nothing.
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "bench/support/bench_support.h"

namespace {

// Bytes the terminal receives until it has been quiet for `quiet_ms`.
std::size_t drain(int fd, int quiet_ms, int limit_ms = 10000) {
  std::size_t total = 0;
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(limit_ms);
  char buffer[65536];
  while (std::chrono::steady_clock::now() < end) {
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, quiet_ms) <= 0) break;
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n <= 0) break;
    total += static_cast<std::size_t>(n);
  }
  return total;
}

// User plus system CPU time of a process so far, in clock ticks.
long cpu_ticks(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text;  // one line
  std::getline(stat, text);
  std::istringstream fields(text.substr(text.rfind(')') + 2));
  std::string field;
  long utime = 0, stime = 0;
  for (int i = 3; fields >> field; ++i) {
    if (i == 14) utime = std::stol(field);
    if (i == 15) {
      stime = std::stol(field);
      break;
    }
  }
  return utime + stime;
}

}  // namespace

int main() {
  const std::filesystem::path dir = bench::temp_folder("padconf-terminal-bench");
  winsize size{};
  size.ws_row = 25;
  size.ws_col = 80;
  int fd = -1;
  const pid_t pid = forkpty(&fd, nullptr, nullptr, &size);
  if (pid < 0) {
    std::perror("forkpty");
    return 1;
  }
  if (pid == 0) {
    setenv("TERM", "xterm-256color", 1);
    unsetenv("NO_COLOR");
    execl(PADCONF_PROGRAM, PADCONF_PROGRAM, "--dir", dir.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }

  const std::size_t first_frame = drain(fd, 500);
  const ssize_t down = write(fd, "\x1b[B", 3);
  const std::size_t move = down == 3 ? drain(fd, 300) : 0;

  constexpr int kIdleSeconds = 10;
  const long before = cpu_ticks(pid);
  std::this_thread::sleep_for(std::chrono::seconds(kIdleSeconds));
  const long idle = cpu_ticks(pid) - before;
  const double ticks_per_second = static_cast<double>(sysconf(_SC_CLK_TCK));

  (void)!write(fd, "\x1b", 1);  // Esc: the exit sequence and the save
  drain(fd, 1500, 5000);
  int status = 0;
  if (waitpid(pid, &status, WNOHANG) == 0) {
    kill(pid, SIGTERM);
    waitpid(pid, &status, 0);
  }
  close(fd);
  std::filesystem::remove_all(dir);

  std::printf("terminal bytes, first frame:        %zu\n", first_frame);
  std::printf("terminal bytes, one menu move:      %zu\n", move);
  std::printf("CPU idle at the main menu, %d s:    %ld ticks = %.2f %% of one core\n", kIdleSeconds, idle,
              100.0 * static_cast<double>(idle) / ticks_per_second / kIdleSeconds);
  return 0;
}
