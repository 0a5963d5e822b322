// Runs the emulated PC in front of a user: virtual time follows wall time,
// the screen is presented as it changes, and while the program waits for
// input the process sleeps on the frontend's input (no busy polling).
#pragma once

#include <chrono>

#include "host/pc/machine/host_hooks.h"
#include "host/pc/machine/run_clock.h"
#include "host/ui/frontend.h"
#include "host/ui/frontend_view.h"

namespace host {

class InteractiveSession final : public HostHooks {
 public:
  // Status of a run ended because the user closed the display.
  static constexpr int kClosedStatus = 130;

  explicit InteractiveSession(Frontend& frontend);

  void on_idle(EmulatedPc& pc) override;
  void on_tick(EmulatedPc& pc) override;

 private:
  using Clock = std::chrono::steady_clock;
  // The loop reaches the PC through its time and what a frontend takes.
  void idle(RunClock& time, FrontendView& view, InputSink& input);
  void tick(RunClock& time, FrontendView& view, InputSink& input);
  uint64_t wall_ns() const;
  void catch_up(RunClock& time);
  void check_quit();

  Frontend& frontend_;
  Clock::time_point start_;
  Clock::time_point last_present_;
  bool busy_ = false;
};

}  // namespace host
