// The assembly routines of real_mode_calls.S: interrupts and far calls with
// every register taken from and returned in a pc::Regs.
#pragma once

#include <cstddef>
#include <cstdint>

#include "pc/machine.h"

namespace dos {

// The routines read the ten words at these offsets.
static_assert(offsetof(pc::Regs, ax) == 0 && offsetof(pc::Regs, bx) == 2 && offsetof(pc::Regs, cx) == 4 &&
              offsetof(pc::Regs, dx) == 6 && offsetof(pc::Regs, si) == 8 && offsetof(pc::Regs, di) == 10 &&
              offsetof(pc::Regs, bp) == 12 && offsetof(pc::Regs, ds) == 14 && offsetof(pc::Regs, es) == 16 &&
              offsetof(pc::Regs, flags) == 18);

// A far address as the CPU keeps it in memory: offset low, segment high.
constexpr uint32_t far_address(pc::FarPtr p) { return static_cast<uint32_t>(p.seg) << 16 | p.off; }

}  // namespace dos

// The assembly routines take their arguments on the stack, whatever
// register convention the compiled code uses among itself.
#define DOS_STACK_ARGUMENTS __attribute__((regparm(0)))

extern "C" {
DOS_STACK_ARGUMENTS void real_interrupt(pc::Regs* r, uint32_t vector);
DOS_STACK_ARGUMENTS void real_far_call(pc::Regs* r, uint32_t seg_off);
// An interrupt handler called by its address, as INT would: flags pushed,
// interrupts off.
DOS_STACK_ARGUMENTS void real_handler_call(pc::Regs* r, uint32_t seg_off);
// INT 21h with SS:SP kept across it, for EXEC (AX=4B00h), after which DOS 2
// does not give them back.
DOS_STACK_ARGUMENTS void real_exec(pc::Regs* r);

// The program's PSP, stored by the start-up.
extern uint16_t dos_psp_segment;
}
