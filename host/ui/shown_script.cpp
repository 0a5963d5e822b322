/*
 * Wraps the script runner's hooks with drawing: an idle call draws before the runner acts, a tick
 * after it and only once 33 ms have passed since the last draw.
 */
#include "host/ui/shown_script.h"

#include "host/pc/program_exit.h"
#include "host/ui/frontend.h"
#include "host/ui/headless_runner.h"
#include "host/ui/interactive_session.h"

namespace host {

void ShownScript::show(EmulatedPc& pc) {
  frontend_.present(pc);
  frontend_.pump(pc, 0);
  last_present_ = std::chrono::steady_clock::now();
  // Leaves the hook by exception, so on idle the runner is not called.
  if (frontend_.quit_requested()) throw ProgramStopped{InteractiveSession::kClosedStatus};
}

void ShownScript::on_idle(EmulatedPc& pc) {
  show(pc);
  runner_.on_idle(pc);
}

void ShownScript::on_tick(EmulatedPc& pc) {
  runner_.on_tick(pc);
  if (std::chrono::steady_clock::now() - last_present_ >= std::chrono::milliseconds(33)) show(pc);
}

}  // namespace host
