#include "host/ui/interactive_session.h"

#include <csignal>

#include "host/pc/dos/program_exit.h"
#include "host/pc/machine/emulated_pc.h"
#include "host/ui/emulated_pc_view.h"
#include "host/ui/reentry_guard.h"

namespace host {

namespace {
constexpr auto kFrameInterval = std::chrono::milliseconds(33);
}

InteractiveSession::InteractiveSession(Frontend& frontend, LeaveKeys leave)
    : frontend_(frontend), leaving_(std::move(leave)), start_(Clock::now()), last_present_(start_) {}

uint64_t InteractiveSession::wall_ns() const {
  return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now() - start_).count());
}

void InteractiveSession::answer_outside(FrontendView& view, InputSink& input) {
  const StopSignals::Taken taken = StopSignals::take();
  if (taken.suspend)
    frontend_.suspend(view);
  else if (taken.resumed)
    frontend_.resumed(view);
  int interrupts = taken.interrupts;
  if (leave_signal_ == 0) {
    const int why = taken.first_leave != 0 ? taken.first_leave : frontend_.gone() ? SIGHUP : 0;
    if (why != 0) {
      leave_signal_ = why;
      leave_since_ = Clock::now();
      leaving_.restart();
      if (why == SIGINT) --interrupts;  // that one began it
    }
  }
  if (leave_signal_ != 0) {
    // Ctrl+C again: the user will not wait for the way out.
    if (interrupts > 0) throw ProgramStopped{128 + SIGINT};
    if (Clock::now() - leave_since_ >= kLeaveLimit) throw ProgramStopped{128 + leave_signal_};
    if (!frontend_.leaving()) leaving_.step(input);
  }
  if (frontend_.quit_requested()) throw ProgramStopped{kClosedStatus};
}

// Virtual time that fell behind the wall clock (the program sat in a long
// wait) jumps forward, as a real PC's clock would have run on.
void InteractiveSession::catch_up(RunClock& time) {
  const uint64_t wall = wall_ns();
  const uint64_t now = time.now_ns();
  if (wall > now) time.charge(wall - now);
}

// What a frontend delivers is typed by a person.
void InteractiveSession::on_tick(EmulatedPc& pc) {
  const ReentryGuard guard(busy_);
  if (!guard.entered()) return;
  EmulatedPcView view(pc, KeyEntry::kTyped);
  tick(pc, view, view);
}

void InteractiveSession::on_idle(EmulatedPc& pc) {
  const ReentryGuard guard(busy_);
  if (!guard.entered()) return;
  EmulatedPcView view(pc, KeyEntry::kTyped);
  idle(pc, view, view);
}

void InteractiveSession::tick(RunClock& time, FrontendView& view, InputSink& input) {
  // A busy program runs ahead of wall time; hold it back so tones and tick
  // waits last as long as they should, and keep the input flowing.
  const uint64_t now = time.now_ns();
  const uint64_t wall = wall_ns();
  const int ahead_ms = now > wall ? static_cast<int>((now - wall) / 1000000) : 0;
  frontend_.pump(view, input, ahead_ms);
  answer_outside(view, input);
  if (Clock::now() - last_present_ >= kFrameInterval) {
    frontend_.present(view);
    last_present_ = Clock::now();
  }
}

void InteractiveSession::idle(RunClock& time, FrontendView& view, InputSink& input) {
  frontend_.present(view);
  last_present_ = Clock::now();
  // Sleep on the input until the next timer tick is due: a waiting program
  // costs next to nothing, and its tick waits still end on time.
  const uint64_t next_tick = time.next_tick_ns();
  const uint64_t wall = wall_ns();
  const int wait_ms = next_tick > wall ? static_cast<int>((next_tick - wall) / 1000000) + 1 : 0;
  frontend_.pump(view, input, wait_ms);
  answer_outside(view, input);
  catch_up(time);
}

}  // namespace host
