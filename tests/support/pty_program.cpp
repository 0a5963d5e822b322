/*
 * Starts a program as a child on a pseudo-terminal and works it through the master end. The
 * calling thread types, signals and waits, while a reader thread gathers the program's output
 * until hang_up stops it. mutex_ guards output_ and stop_, which both threads use. hang_up joins
 * the reader before it closes master_, so the reader never polls a descriptor that is gone.
 */
#include "tests/support/pty_program.h"

#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <stdexcept>
#include <string_view>

extern char** environ;

namespace test_support {

PtyProgram::PtyProgram(const std::filesystem::path& program, const std::vector<std::string>& args,
                       const std::vector<int>& ignored) {
  std::vector<std::string> argv_text{program.string()};
  argv_text.insert(argv_text.end(), args.begin(), args.end());
  // The pointers lead into argv_text, which must not change from here on; execve needs the null at
  // the end.
  std::vector<char*> argv;
  for (auto& a : argv_text) argv.push_back(a.data());
  argv.push_back(nullptr);
  // The environment is made before the fork: the child only executes.
  std::vector<std::string> env_text{"TERM=xterm-256color"};
  // An inherited TERM is left out, so the child sees just the one set above.
  for (char** e = environ; *e; ++e)
    if (std::string_view(*e).substr(0, 5) != "TERM=") env_text.emplace_back(*e);
  std::vector<char*> envp;
  for (auto& e : env_text) envp.push_back(e.data());
  envp.push_back(nullptr);
  winsize size{};
  size.ws_row = 25;
  size.ws_col = 80;
  pid_ = forkpty(&master_, nullptr, nullptr, &size);
  if (pid_ < 0) throw std::runtime_error("forkpty failed");
  if (pid_ == 0) {
    // An ignored signal stays ignored across execve, which is why it can be set here.
    for (const int s : ignored) ::signal(s, SIG_IGN);
    execve(argv[0], argv.data(), envp.data());
    // Reached only when execve fails. _exit skips the exit handlers and stdio buffers copied from
    // the parent, and wait_for_exit then reports 127.
    _exit(127);
  }
  reader_ = std::thread([this] { drain(); });
}

PtyProgram::~PtyProgram() {
  // A limit of zero still looks once, so a program that has already ended is reaped, not killed.
  if (!wait_for_exit(std::chrono::milliseconds(0))) {
    kill(pid_, SIGKILL);
    wait_for_exit(std::chrono::seconds(10));
  }
  hang_up();
}

void PtyProgram::hang_up() {
  {
    const std::lock_guard lock(mutex_);
    stop_ = true;
  }
  // The reader sees stop_ within about 20 ms, its poll timeout. A second call finds nothing to
  // join or close, so the destructor can follow an explicit hang_up.
  if (reader_.joinable()) reader_.join();
  if (master_ >= 0) close(master_);
  master_ = -1;
}

void PtyProgram::signal(int signal_number) { kill(pid_, signal_number); }

// Reads what the program writes so that it never blocks on a full terminal.
void PtyProgram::drain() {
  for (;;) {
    {
      const std::lock_guard lock(mutex_);
      if (stop_) return;
    }
    pollfd fd{master_, POLLIN, 0};
    if (poll(&fd, 1, 20) <= 0) continue;
    char buffer[4096];
    const ssize_t n = read(master_, buffer, sizeof buffer);
    if (n <= 0) {
      if (n < 0 && errno == EINTR) continue;
      // The program has closed the terminal (EIO): nothing more comes.
      usleep(20000);
      continue;
    }
    const std::lock_guard lock(mutex_);
    output_.append(buffer, static_cast<size_t>(n));
  }
}

void PtyProgram::type(const std::string& bytes) {
  size_t done = 0;
  // A write may take only part of the bytes; the rest goes out on the next round.
  while (done < bytes.size()) {
    const ssize_t n = write(master_, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) throw std::runtime_error("cannot type on the terminal");
    done += static_cast<size_t>(n);
  }
}

bool PtyProgram::wait_for_output(const std::string& text, std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  for (;;) {
    {
      const std::lock_guard lock(mutex_);
      // The whole output is searched each time, so a text split between two reads is found too.
      if (output_.find(text) != std::string::npos) return true;
    }
    if (std::chrono::steady_clock::now() >= deadline) return false;
    usleep(10000);
  }
}

std::optional<int> PtyProgram::wait_for_exit(std::chrono::milliseconds limit) {
  // waitpid gives a child's status only once, so later calls answer from the stored one.
  if (status_) return status_;
  const auto deadline = std::chrono::steady_clock::now() + limit;
  for (;;) {
    int wstatus = 0;
    const pid_t done = waitpid(pid_, &wstatus, WNOHANG);
    if (done == pid_) {
      // A program killed by SIGKILL (9) gives 128 + 9 = 137.
      status_ = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : 128 + WTERMSIG(wstatus);
      return status_;
    }
    if (std::chrono::steady_clock::now() >= deadline) return std::nullopt;
    usleep(5000);
  }
}

std::string PtyProgram::output() const {
  const std::lock_guard lock(mutex_);
  return output_;
}

}  // namespace test_support
