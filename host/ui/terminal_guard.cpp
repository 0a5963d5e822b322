#include "host/ui/terminal_guard.h"

#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

namespace host {
namespace {

// Everything here is read by signal handlers: plain data, set up before
// `armed` is raised and only read after.
constexpr int kFatalSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
constexpr int kFatalCount = sizeof kFatalSignals / sizeof kFatalSignals[0];

int input_fd = -1;
int output_fd = -1;
bool has_termios = false;
termios saved_termios{};
char leave_bytes[256];
size_t leave_length = 0;
struct sigaction previous_fatal[kFatalCount];
struct sigaction previous_winch;

volatile sig_atomic_t armed = 0;
volatile sig_atomic_t resized = 0;
bool in_use = false;  // a guard object exists; not touched by handlers

// Only async-signal-safe calls: write, tcsetattr, tcflush.
void put_terminal_back() {
  if (!armed) return;
  armed = 0;
  const int saved_errno = errno;
  size_t done = 0;
  while (done < leave_length) {
    const ssize_t n = write(output_fd, leave_bytes + done, leave_length - done);
    if (n > 0) {
      done += static_cast<size_t>(n);
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else {
      break;  // the terminal is gone; nothing more to do for it
    }
  }
  if (has_termios) {
    tcsetattr(input_fd, TCSANOW, &saved_termios);
    tcflush(input_fd, TCIFLUSH);
  }
  errno = saved_errno;
}

void on_fatal_signal(int signal_number) {
  put_terminal_back();
  // Die of the signal as if it had never been caught, so the parent sees it.
  std::signal(signal_number, SIG_DFL);
  std::raise(signal_number);
}

void on_resize(int) { resized = 1; }

void at_exit() { put_terminal_back(); }

termios raw_mode(termios t) {
  t.c_iflag &= ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON);
  t.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  t.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | IEXTEN);  // ISIG stays
  t.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB);
  t.c_cflag |= CS8;
  t.c_cc[VMIN] = 1;
  t.c_cc[VTIME] = 0;
  // Ctrl+Z would stop the process with the terminal raw and the screen
  // switched; it arrives as its byte instead, and the frontend puts the
  // terminal back before it stops.
  t.c_cc[VSUSP] = _POSIX_VDISABLE;
  return t;
}

void install_handlers() {
  struct sigaction fatal {};
  fatal.sa_handler = on_fatal_signal;
  sigemptyset(&fatal.sa_mask);
  for (const int s : kFatalSignals) sigaddset(&fatal.sa_mask, s);
  // A signal ignored from the start (nohup) ends nothing, and stays ignored.
  for (int i = 0; i < kFatalCount; ++i) {
    sigaction(kFatalSignals[i], &fatal, &previous_fatal[i]);
    if (previous_fatal[i].sa_handler == SIG_IGN) sigaction(kFatalSignals[i], &previous_fatal[i], nullptr);
  }

  // No SA_RESTART: a resize should end a wait for input, so it is drawn at once.
  struct sigaction winch {};
  winch.sa_handler = on_resize;
  sigemptyset(&winch.sa_mask);
  sigaction(SIGWINCH, &winch, &previous_winch);
}

void remove_handlers() {
  for (int i = 0; i < kFatalCount; ++i) sigaction(kFatalSignals[i], &previous_fatal[i], nullptr);
  sigaction(SIGWINCH, &previous_winch, nullptr);
}

}  // namespace

TerminalGuard::TerminalGuard(int in_fd, int out_fd, std::string_view leave) {
  if (in_use) throw std::logic_error("the terminal is already taken over");
  if (leave.size() >= sizeof leave_bytes) throw std::length_error("terminal restore sequence too long");
  in_use = true;

  input_fd = in_fd;
  output_fd = out_fd;
  std::memcpy(leave_bytes, leave.data(), leave.size());
  leave_length = leave.size();
  has_termios = isatty(in_fd) && tcgetattr(in_fd, &saved_termios) == 0;

  static const bool registered = std::atexit(at_exit) == 0;
  (void)registered;

  install_handlers();
  resized = 0;
  std::atomic_signal_fence(std::memory_order_seq_cst);
  armed = 1;

  if (has_termios) {
    const termios raw = raw_mode(saved_termios);
    tcsetattr(in_fd, TCSANOW, &raw);
  }
}

TerminalGuard::~TerminalGuard() { restore(); }

void TerminalGuard::restore() {
  if (!active_) return;
  active_ = false;
  put_terminal_back();
  remove_handlers();
  in_use = false;
}

void TerminalGuard::hand_back() {
  if (active_) put_terminal_back();
}

void TerminalGuard::take_again() {
  if (!active_) return;
  if (!armed) {
    has_termios = isatty(input_fd) && tcgetattr(input_fd, &saved_termios) == 0;
    std::atomic_signal_fence(std::memory_order_seq_cst);
    armed = 1;
  }
  if (has_termios) {
    const termios raw = raw_mode(saved_termios);
    tcsetattr(input_fd, TCSANOW, &raw);
  }
}

bool TerminalGuard::take_resize() {
  if (!resized) return false;
  resized = 0;
  return true;
}

}  // namespace host
