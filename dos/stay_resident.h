// Ending a program that stays in memory (INT 21h AH=31h), for the resident
// tools: everything up to the top of its stack is kept; the buffers above
// the stack, the environment and the standard handles are given back.
#pragma once

#include <cstdint>

#include "pc/machine.h"

namespace dos {

// Bytes the program keeps from its PSP on, once resident.
uint32_t resident_bytes();

// Frees the environment, closes handles 0-4 (a batch file's redirection must
// not stay open in a resident program: the batch could not write the file
// again) and ends the program, status 0, keeping resident_bytes().
[[noreturn]] void stay_resident(pc::Machine& m);

}  // namespace dos
