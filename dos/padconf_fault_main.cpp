// PADFAULT.EXE, for tests only (it is never shipped): PADCONF.EXE on a PC
// whose DOS fails the first open of the OEM name file with error 5, as a
// failure made for tests of the error handler, as the host launcher's
// --fault oem-open=1 does. The error box, Retry (which finds the file),
// Default and Quit can then be compared with the host build under DOSBox.
#include <cstddef>

#include "dos/dos_machine.h"
#include "panel/padconf.h"
#include "pc/dos_calls.h"
#include "state/identity.h"

namespace {

class FailingOemOpen final : public dos::DosMachineBase {
 public:
  void intr(uint8_t vector, pc::Regs& r) override {
    if (vector == 0x21) failed_ = false;
    if (vector == 0x21 && r.ah() == 0x3D && !done_ && names_oem_file(r)) {
      done_ = failed_ = true;
      r.ax = pc::kDosAccessDenied;
      r.set_carry(true);
      return;
    }
    DosMachineBase::intr(vector, r);
  }
  bool failed_for_tests() override { return failed_; }

 private:
  // The ASCIIZ path at DS:DX is the OEM name file's own name.
  bool names_oem_file(const pc::Regs& r) {
    for (std::size_t i = 0; i <= panel::P_OEM_FILE.size(); ++i) {
      const char expected = i < panel::P_OEM_FILE.size() ? panel::P_OEM_FILE[i] : '\0';
      if (static_cast<char>(peek8(pc::FarPtr{r.ds, static_cast<uint16_t>(r.dx + i)})) != expected) return false;
    }
    return true;
  }

  bool done_ = false, failed_ = false;
};

}  // namespace

extern "C" int dos_main() {
  FailingOemOpen machine;
  panel::PADCONF(machine);  // ends the program through DOS
  return 0;
}
