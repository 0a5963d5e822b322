// Keystrokes as the keyboard BIOS hands them out: scan code in the high byte,
// character in the low byte (INT 16h AH=00h). Their names are the programs'
// own table (pc/key_names.h), so a script, a frontend and the DOS key feeder
// mean the same keystroke by the same name.
#pragma once

#include <cstdint>

namespace host {

using BiosKey = uint16_t;

}  // namespace host
