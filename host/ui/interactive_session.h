// Runs the emulated PC in front of a user: virtual time follows wall time,
// the screen is presented as it changes, and while the program waits for
// input the process sleeps on the frontend's input (no busy polling).
//
// Signals from outside leave the program as a closed window does: SIGINT
// (Ctrl+C), SIGHUP and SIGTERM, or a terminal that hung up, start the
// program's own way out by its keys (leave_keys.h), so it saves what it
// saves on it, and the run ends with the program's own status. A second
// SIGINT meanwhile, or a program still running after kLeaveLimit, ends the
// run at once with 128 + the signal's number, the files as they are then.
// SIGTSTP suspends through the frontend; SIGCONT after a stop from outside
// has it draw again.
#pragma once

#include <chrono>

#include "host/pc/machine/host_hooks.h"
#include "host/pc/machine/run_clock.h"
#include "host/ui/frontend.h"
#include "host/ui/frontend_view.h"
#include "host/ui/leave_keys.h"
#include "host/ui/stop_signals.h"

namespace host {

class InteractiveSession final : public HostHooks {
 public:
  // Status of a run ended because the user closed the display.
  static constexpr int kClosedStatus = 130;
  static constexpr std::chrono::seconds kLeaveLimit{10};

  // From here on until it is gone the signals above are answered by this run.
  InteractiveSession(Frontend& frontend, LeaveKeys leave = {});

  void on_idle(EmulatedPc& pc) override;
  void on_tick(EmulatedPc& pc) override;

  // The signal the program is being left for, 0 while none came.
  int leaving_for() const { return leave_signal_; }

 private:
  using Clock = std::chrono::steady_clock;
  // The loop reaches the PC through its time and what a frontend takes.
  void idle(RunClock& time, FrontendView& view, InputSink& input);
  void tick(RunClock& time, FrontendView& view, InputSink& input);
  uint64_t wall_ns() const;
  void catch_up(RunClock& time);
  // Signals and a display gone: the way out begun or gone on with, or the
  // run stopped (throws ProgramStopped).
  void answer_outside(FrontendView& view, InputSink& input);

  Frontend& frontend_;
  StopSignals signals_;
  LeaveSequence leaving_;
  int leave_signal_ = 0;
  Clock::time_point leave_since_{};
  Clock::time_point start_;
  Clock::time_point last_present_;
  bool busy_ = false;
};

}  // namespace host
