// The serial-port setup program.
#pragma once

#include "pc/machine.h"

namespace portsetup {

// Program entry. It ends the program through DOS (INT 21h AH=4Ch, exit
// status 0) and does not return.
void PORTCONF(pc::Machine& m);

}  // namespace portsetup
