// The signals an interactive run answers itself instead of dying of them:
// SIGINT, SIGHUP and SIGTERM ask the program to be left the way its user
// leaves it (so it saves on the way out), SIGTSTP asks for a suspend, and
// SIGCONT says the process runs again after a stop. The handlers only count
// the signal and write one byte to a pipe (both async-signal-safe); the run
// takes what came from its own loop, and may poll wake_fd() with its input
// to hear of a signal at once.
#pragma once

namespace host {

class StopSignals {
 public:
  // What came since the last take().
  struct Taken {
    int first_leave = 0;  // the first of SIGINT, SIGHUP, SIGTERM since the last take, 0: none
    int interrupts = 0;   // how many SIGINTs
    bool suspend = false;
    bool resumed = false;
    bool any() const { return first_leave != 0 || suspend || resumed; }
  };

  // Installs the handlers, keeping the ones they replace; one at a time
  // (throws std::logic_error when another is in force).
  StopSignals();
  // Puts the handlers back that were there before.
  ~StopSignals();
  StopSignals(const StopSignals&) = delete;
  StopSignals& operator=(const StopSignals&) = delete;

  // Readable while something has come that take() has not returned yet;
  // -1 when no StopSignals is in force.
  static int wake_fd();
  static Taken take();

  // Stops the process as SIGTSTP with its default action does, returning
  // once it runs again (at once when the kernel will not stop it: a process
  // group no shell looks after). The SIGCONT of its resumption is not
  // reported by take(): the caller knows.
  static void stop_process();
};

}  // namespace host
