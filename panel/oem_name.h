// The OEM name file: its first line, when there is one, names the maker in
// the title instead of the built-in name.
#pragma once

#include "errors/active_routine.h"
#include "panel/context.h"

// Reads at most the first 30 bytes of P_OEM_FILE in the current directory;
// the bytes before the first CR or LF among them become P_OEM_NAME when
// there is at least one. A missing file changes nothing. A file that is
// there but cannot be opened or read is an error for the handler, which may
// have the whole file tried again; otherwise the name stays as it was.
void LOAD_LOGO(panel::Context& c, errors::Caller caller = errors::Caller::here());
