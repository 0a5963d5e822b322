// The keyboard BIOS at INT 16h, over the type-ahead buffer.
#pragma once

#include "pc/machine.h"

namespace host {

class EmulatedPc;
class Keyboard;
class Memory;

// AH=00h/10h read (waits), 01h/11h check (ZF set: no key), 02h/12h shift
// flags, 05h store a keystroke. Polls that find no key count as idle.
void keyboard_bios(EmulatedPc& pc, Keyboard& keyboard, Memory& memory, pc::Regs& r);

}  // namespace host
