#include "host/ui/frontend.h"

#include "host/pc/machine/emulated_pc.h"
#include "host/ui/emulated_pc_view.h"
#include "host/ui/stop_signals.h"
#include "host/ui/tone_source.h"

namespace host {

void Frontend::pump(EmulatedPc& pc, int timeout_ms) {
  // What a frontend delivers is typed by a person (scripts keep their own
  // view, whose keys wait for room).
  EmulatedPcView view(pc, KeyEntry::kTyped);
  pump(view, view, timeout_ms);
}

void Frontend::suspend(FrontendView& /*view*/) { StopSignals::stop_process(); }

void Frontend::present(EmulatedPc& pc) {
  EmulatedPcView view(pc);
  present(view);
}

void Frontend::listen_to(EmulatedPc& pc) {
  SpeakerTones tones(pc.speaker());
  listen_to(tones);
}

}  // namespace host
