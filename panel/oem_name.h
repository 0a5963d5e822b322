// The OEM name file: its first line, when there is one, names the maker in
// the title instead of the built-in name.
#pragma once

#include "state/active_routine.h"
#include "state/context.h"

namespace panel {

// Reads at most the first 30 bytes of P_OEM_FILE in the current directory;
// the bytes before the first CR or LF among them become P_OEM_NAME when
// there is at least one. A file that is missing, cannot be opened or
// cannot be read changes nothing. A failure the PC makes only for tests of
// the error handler (pc::Machine::failed_for_tests) goes to the handler,
// which may have the whole file tried again.
void LOAD_LOGO(panel::Context& c, errors::Caller caller = errors::Caller::here());

}  // namespace panel
