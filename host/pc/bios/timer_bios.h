// The BIOS timer: the tick count since midnight in the BIOS data area, kept
// by the timer interrupt, and INT 1Ah's clock-count functions.
#pragma once

#include <cstdint>

#include "pc/machine.h"

namespace host {

class Memory;

class BiosTimer {
 public:
  explicit BiosTimer(Memory& memory) : memory_(memory) {}

  // `ticks` timer interrupts have happened.
  void advance(uint32_t ticks);
  // AH=00h read (CX:DX count, AL midnight flag, then cleared); AH=01h set.
  void int1a(pc::Regs&);

 private:
  Memory& memory_;
};

}  // namespace host
