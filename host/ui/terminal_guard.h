// Raw mode on the terminal, and the means to put the terminal back however
// the process ends: a normal close, an exception unwinding, exit(), or a
// signal that would end it (SIGINT, SIGTERM, SIGHUP, SIGQUIT; while a run
// answers the first three itself, stop_signals.h, they do not). A signal
// handler can reach only process-wide data, so this is the one place where
// the terminal's saved state lives outside the frontend.
#pragma once

#include <string_view>

namespace host {

class TerminalGuard {
 public:
  // Saves the settings of `input_fd` and puts it in raw mode (when it is a
  // terminal; a pipe is left alone), keeping ISIG so Ctrl+C still interrupts.
  // From then on `leave` (at most 255 bytes) is written to `output_fd` when
  // the terminal is put back. One guard at a time: throws std::logic_error
  // when another is in force.
  TerminalGuard(int input_fd, int output_fd, std::string_view leave);
  ~TerminalGuard();
  TerminalGuard(const TerminalGuard&) = delete;
  TerminalGuard& operator=(const TerminalGuard&) = delete;

  // Writes `leave`, restores the saved settings, drops input not yet read
  // (late mouse reports would otherwise reach the shell) and uninstalls the
  // handlers. Safe to call more than once.
  void restore();

  // For a stop of the process (Ctrl+Z): the terminal as `restore` leaves
  // it, the handlers kept, until take_again.
  void hand_back();
  // Raw mode again after a stop. Handed back, the terminal's settings are
  // saved afresh first (the user may have changed them meanwhile); stopped
  // from outside, the settings saved at the start stay the ones to restore.
  void take_again();

  // True once for each change of the window size (SIGWINCH) since the last call.
  static bool take_resize();

 private:
  bool active_ = true;  // this guard still holds the terminal
};

}  // namespace host
