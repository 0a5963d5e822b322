#include "host/ui/stop_signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <stdexcept>

namespace host {
namespace {

constexpr int kCaught[] = {SIGINT, SIGHUP, SIGTERM, SIGTSTP, SIGCONT};
constexpr int kCaughtCount = sizeof kCaught / sizeof kCaught[0];

// Read and written by the handlers: lock-free atomics and plain ints set
// before the handlers are installed.
static_assert(std::atomic<int>::is_always_lock_free);
std::atomic<int> first_leave{0};
std::atomic<int> interrupts{0};
std::atomic<int> suspends{0};
std::atomic<int> resumes{0};
std::atomic<bool> pending{false};  // any of the above since the last take
int pipe_read = -1;
int pipe_write = -1;
bool in_use = false;
struct sigaction previous[kCaughtCount];

void wake() {
  const int saved_errno = errno;
  const char byte = 1;
  // A full pipe already wakes the reader; the byte is not needed then.
  [[maybe_unused]] const ssize_t n = write(pipe_write, &byte, 1);
  errno = saved_errno;
}

void on_signal(int signal_number) {
  switch (signal_number) {
    case SIGINT:
      interrupts.fetch_add(1);
      [[fallthrough]];
    case SIGHUP:
    case SIGTERM: {
      int none = 0;
      first_leave.compare_exchange_strong(none, signal_number);
      break;
    }
    case SIGTSTP:
      suspends.fetch_add(1);
      break;
    case SIGCONT:
      resumes.fetch_add(1);
      break;
    default:
      return;
  }
  pending = true;
  wake();
}

void drain_pipe() {
  char buffer[64];
  while (read(pipe_read, buffer, sizeof buffer) > 0) {
  }
}

}  // namespace

StopSignals::StopSignals() {
  if (in_use) throw std::logic_error("the stop signals are already taken over");
  int fds[2];
  if (pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0) throw std::runtime_error("cannot make a pipe for the signals");
  pipe_read = fds[0];
  pipe_write = fds[1];
  first_leave = 0;
  interrupts = 0;
  suspends = 0;
  resumes = 0;
  pending = false;
  in_use = true;
  struct sigaction caught {};
  caught.sa_handler = on_signal;
  sigemptyset(&caught.sa_mask);
  // No SA_RESTART: a wait for input ends at once, so the run hears of it.
  // A leave signal ignored from the start (nohup, a background job) stays
  // ignored.
  for (int i = 0; i < kCaughtCount; ++i) {
    sigaction(kCaught[i], &caught, &previous[i]);
    const bool leave_signal = kCaught[i] == SIGINT || kCaught[i] == SIGHUP || kCaught[i] == SIGTERM;
    if (leave_signal && previous[i].sa_handler == SIG_IGN) sigaction(kCaught[i], &previous[i], nullptr);
  }
}

StopSignals::~StopSignals() {
  for (int i = 0; i < kCaughtCount; ++i) sigaction(kCaught[i], &previous[i], nullptr);
  close(pipe_read);
  close(pipe_write);
  pipe_read = pipe_write = -1;
  in_use = false;
}

int StopSignals::wake_fd() { return pipe_read; }

StopSignals::Taken StopSignals::take() {
  Taken taken;
  // Asked at every turn of the run: nothing to read most of the time.
  if (!in_use || !pending.exchange(false)) return taken;
  drain_pipe();
  taken.first_leave = first_leave.exchange(0);
  taken.interrupts = interrupts.exchange(0);
  taken.suspend = suspends.exchange(0) > 0;
  taken.resumed = resumes.exchange(0) > 0;
  return taken;
}

void StopSignals::stop_process() {
  struct sigaction stop_default {};
  stop_default.sa_handler = SIG_DFL;
  sigemptyset(&stop_default.sa_mask);
  struct sigaction ours {};
  sigaction(SIGTSTP, &stop_default, &ours);
  sigset_t tstp, before;
  sigemptyset(&tstp);
  sigaddset(&tstp, SIGTSTP);
  pthread_sigmask(SIG_UNBLOCK, &tstp, &before);
  raise(SIGTSTP);  // stopped here until SIGCONT
  pthread_sigmask(SIG_SETMASK, &before, nullptr);
  sigaction(SIGTSTP, &ours, nullptr);
  resumes = 0;
  if (in_use) drain_pipe();
}

}  // namespace host
