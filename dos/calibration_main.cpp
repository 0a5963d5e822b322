// PADCALIB.EXE: the calibration screens (the cell screens of the standard VGA
// modes and of the VESA text modes, the pixel screen of the VESA graphics
// modes), in a program of its own so that their code has a segment of its
// own. PADCONF.EXE starts it for the screen a row asks for, with a VESA
// row's mode set (dos/calibration_launch.cpp); it works on
// PADCONF's variables, copied in and back by far address
// (dos/calibration_handoff.h), and ends with a status that says how the run went.
#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

#include "calibration/cell_screen.h"
#include "calibration/pixel_screen.h"
#include "dos/calibration_handoff.h"
#include "dos/command_tail.h"
#include "dos/dos_machine.h"
#include "dos/routine_chain_copy.h"
#include "dos/state_pointers.h"
#include "pc/dos_calls.h"
#include "state/context.h"

namespace {

// The PC with PADCONF's resident block in place of one of its own: the block
// a font is installed from must outlive this program.
class BorrowedResident final : public dos::DosMachineBase {
 public:
  explicit BorrowedResident(pc::FarPtr block) : block_(block) {}
  pc::FarPtr resident(uint16_t bytes) override {
    return bytes <= pc::Machine::kResidentBytes ? block_ : pc::FarPtr{};
  }

 private:
  pc::FarPtr block_;
};

// PADCONF's State as it came, for the pointers that go back with it, and
// the one the screen runs on.
panel::State g_original;
panel::State g_state;

std::span<uint8_t> bytes_of(panel::State& s) { return std::span(reinterpret_cast<uint8_t*>(&s), sizeof s); }

// On the standard output, which a DOS command line can redirect.
uint8_t refuse(pc::Machine& m, std::string_view why) {
  pc::dos_write(m, pc::kStdOut, std::span(reinterpret_cast<const uint8_t*>(why.data()), why.size()));
  return dos::kHandoffRefused;
}

}  // namespace

extern "C" int dos_main() {
  dos::DosMachine own;
  std::array<char, 128> text{};
  const std::optional<pc::FarPtr> record = dos::read_far_address(dos::command_tail(own, text));
  dos::CalibrationHandoff h;
  h.tag = {};
  if (record) own.read(*record, std::span(reinterpret_cast<uint8_t*>(&h), sizeof h));
  if (h.tag != dos::kHandoffTag)
    return refuse(own,
                  "PADCALIB.EXE holds the calibration screens of PADCONF.EXE and runs only when PADCONF starts "
                  "it.\r\n");
  // The mark tells PADCONF that this program ran, whatever comes next.
  own.write(*record + static_cast<uint16_t>(offsetof(dos::CalibrationHandoff, run_mark)),
            std::span(reinterpret_cast<const uint8_t*>(dos::kRunMark.data()), dos::kRunMark.size()));
  const std::string_view depth(h.depth.data(), h.depth[2] == '\0' ? 2 : 3);
  if (h.state_bytes != sizeof(panel::State) || h.layout != dos::state_layout() || !dos::known_screen(h.screen, depth))
    return refuse(own,
                  "PADCALIB.EXE and PADCONF.EXE come from different builds: copy both from the same "
                  "distribution.\r\n");

  BorrowedResident m(h.resident);
  m.read(h.state, bytes_of(g_original));
  g_state = g_original;
  panel::Context c{m, g_state};
  dos::adopt_near_pointers(c, g_original);
  const errors::Caller caller = dos::adopt_routine_chain(m, pc::FarPtr{h.state.seg, h.chain});

  bool ran = false;
  switch (h.screen) {
    case dos::Screen::kStandardVga: ran = calibration::CALIB_VGA(c, caller); break;
    case dos::Screen::kVesaText: ran = calibration::CALIB_16(c, caller); break;
    case dos::Screen::kPixel: ran = calibration::CALIB_256(c, depth, caller); break;
  }

  dos::restore_near_pointers(g_state, g_original);
  m.write(h.state, bytes_of(g_state));
  return ran ? dos::kScreenRan : dos::kScreenNotRun;
}
