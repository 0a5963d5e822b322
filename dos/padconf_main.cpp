// PADCONF.EXE: the control panel on a real PC.
#include "dos/calibration_note.h"
#include "dos/dos_machine.h"
#include "panel/padconf.h"
#include "pc/interrupts.h"

namespace {

// Every end of the program is the DOS call that ends it: the note about the
// calibration program goes out just before, below whatever the program
// wrote last.
class PadconfMachine final : public dos::DosMachineBase {
 public:
  void intr(uint8_t vector, pc::Regs& r) override {
    if (vector == pc::kDos && r.ah() == 0x4C) dos::say_calibration_note(*this);
    DosMachineBase::intr(vector, r);
  }
};

}  // namespace

extern "C" int dos_main() {
  PadconfMachine machine;
  panel::PADCONF(machine);  // ends the program through DOS
  return 0;
}
