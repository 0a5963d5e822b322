// The OEM name file: its first line, when there is one, names the maker in
// the title instead of the built-in name.
#pragma once

#include "portsetup/context.h"

namespace portsetup {

// Reads at most the first 30 bytes of P_OEM_FILE in the current directory.
// The bytes before the first CR or LF among them become P_OEM_NAME when
// there is at least one; at that CR or LF a line break and the byte itself
// go to the console. A missing or unreadable file changes nothing.
void LOAD_LOGO(portsetup::Context& c);

}  // namespace portsetup
