// The control panel program.
#pragma once

#include "pc/machine.h"

namespace panel {

// Program entry. It ends the program through DOS (INT 21h AH=4Ch) and does
// not return.
void PADCONF(pc::Machine& m);

}  // namespace panel
