// The resident part of the test driver: its setting block, the mouse driver
// it chains to, and the answers to the extension functions.
#pragma once

#include <cstdint>

#include "dos/real_mode_calls.h"
#include "driver/block_layout.h"
#include "pc/machine.h"

namespace dos::test_driver {

inline constexpr uint16_t kIdentity = 'Q' << 8 | 'M';  // AH 'Q', AL 'M'
inline constexpr uint16_t kVersion = 0x0100;           // BX of function 8000h: 1.00

// The block DS:BX of function 8006h points at.
driver::Block block();

// The far address of the handler that held INT 33h before the driver.
void set_previous_handler(pc::FarPtr handler);
pc::FarPtr previous_handler();

}  // namespace dos::test_driver

extern "C" {
// Called by test_driver_int33 (test_driver_entry.S) for 0, 3, 4, 21h,
// 8000h, 8003h, 8005h, 8006h and 80FFh, with the caller's registers to
// answer in; 0, 3, 4 and 21h go on to the mouse driver from here.
DOS_STACK_ARGUMENTS void test_driver_extension(pc::Regs* r);

// In test_driver_entry.S, in the code segment: only their addresses are
// used here.
void test_driver_int33();
extern char test_driver_previous[];
extern char test_driver_ds[];
}
