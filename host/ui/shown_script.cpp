#include "host/ui/shown_script.h"

#include "host/pc/dos/program_exit.h"
#include "host/ui/emulated_pc_view.h"
#include "host/ui/frontend.h"
#include "host/ui/headless_runner.h"
#include "host/ui/interactive_session.h"

namespace host {

// The frontend only shows the screen and takes what the user does; the time
// is the script's.
void ShownScript::show(FrontendView& view, InputSink& input) {
  frontend_.present(view);
  frontend_.pump(view, input, 0);
  last_present_ = std::chrono::steady_clock::now();
  if (frontend_.quit_requested()) throw ProgramStopped{InteractiveSession::kClosedStatus};
}

// What the user types goes in as typed, the script's keys wait for room.
void ShownScript::on_idle(EmulatedPc& pc) {
  EmulatedPcView view(pc, KeyEntry::kTyped);
  show(view, view);
  runner_.on_idle(pc);
}

void ShownScript::on_tick(EmulatedPc& pc) {
  runner_.on_tick(pc);
  if (std::chrono::steady_clock::now() - last_present_ < std::chrono::milliseconds(33)) return;
  EmulatedPcView view(pc, KeyEntry::kTyped);
  show(view, view);
}

}  // namespace host
