/*
 * Wraps the PC in a temporary view, which serves pump as both screen and input sink.
 */
#include "host/ui/frontend.h"

#include "host/ui/emulated_pc_view.h"

namespace host {

void Frontend::pump(EmulatedPc& pc, int timeout_ms) {
  EmulatedPcView view(pc);
  pump(view, view, timeout_ms);
}

void Frontend::present(EmulatedPc& pc) {
  EmulatedPcView view(pc);
  present(view);
}

}  // namespace host
