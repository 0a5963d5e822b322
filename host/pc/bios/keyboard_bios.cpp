/*
 * Serves keyboard requests by the function number in AH, with keystrokes from the Keyboard object
 * and shift states from the BIOS data area. A read stays in its loop until a key arrives, while a
 * check returns at once.
 */
#include "host/pc/bios/keyboard_bios.h"

#include "host/pc/bios/bda.h"
#include "host/pc/machine/emulated_pc.h"
#include "host/pc/machine/keyboard.h"
#include "host/pc/machine/memory.h"

namespace host {

namespace {
// A wait for a key costs what one more look at the buffer would.
constexpr uint64_t kWaitStepNs = 1000;
}  // namespace

void keyboard_bios(EmulatedPc& pc, Keyboard& keyboard, Memory& memory, pc::Regs& r) {
  BiosKey key = 0;
  switch (r.ah()) {
    case 0x00:
    case 0x10:
      while (!keyboard.take(key)) {
        pc.idle_poll();
        pc.charge(kWaitStepNs);
      }
      pc.activity();
      r.ax = key;
      break;
    case 0x01:
    case 0x11:
      if (keyboard.peek(key)) {
        pc.activity();
        // AX changes only when a key is there; otherwise ZF is the whole answer.
        r.ax = key;
        r.set_zero(false);
      } else {
        pc.idle_poll();
        r.set_zero(true);
      }
      break;
    case 0x02:
      pc.activity();
      r.set_al(*memory.ram(bda::at(bda::kShiftFlags)));
      break;
    case 0x12:
      pc.activity();
      r.set_al(*memory.ram(bda::at(bda::kShiftFlags)));
      r.set_ah(*memory.ram(bda::at(bda::kShiftFlags2)));
      break;
    case 0x05:
      pc.activity();
      // CX already has the layout of a BiosKey, scan code in CH and character in CL.
      r.set_al(keyboard.store(r.cx) ? 0 : 1);
      break;
    default: pc.activity(); break;
  }
}

}  // namespace host
