#include "dos/calibration_program.h"

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

#include "calibration/cell_screen.h"
#include "calibration/pixel_screen.h"
#include "console/text_output.h"
#include "dos/calibration_handoff.h"
#include "dos/command_tail.h"
#include "dos/dos_machine.h"
#include "dos/routine_chain_copy.h"
#include "dos/screens_data.h"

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

// The record as it came, which the screens run on, and what is this
// program's own: the menu entries and the message dialogs' window.
dos::CalibrationHandoff g_record;
panel::MenuTable g_menu;
panel::ScreenSave g_window;

template <typename T>
std::span<uint8_t> bytes_of(T& object) {
  return std::span(reinterpret_cast<uint8_t*>(&object), sizeof object);
}

// On the standard output, which a DOS command line can redirect; nothing
// has changed the display yet.
uint8_t refuse(pc::Machine& m, std::string_view why) {
  console::write_text(m, why);
  return dos::kHandoffRefused;
}

}  // namespace

namespace dos {

int run_calibration_program(uint16_t layout) {
  DosMachine own;
  std::array<char, 128> text{};
  const std::optional<pc::FarPtr> record = read_far_address(command_tail(own, text));
  CalibrationHandoff& h = g_record;
  h.tag = {};
  if (record) own.read(*record, bytes_of(h));
  if (h.tag != kHandoffTag)
    return refuse(own,
                  "PADCALIB.EXE holds the calibration screens of PADCONF.EXE and runs only when PADCONF starts "
                  "it.\r\n");
  // The mark tells PADCONF that this program ran, whatever comes next.
  own.write(*record + static_cast<uint16_t>(offsetof(CalibrationHandoff, run_mark)),
            std::span(reinterpret_cast<const uint8_t*>(kRunMark.data()), kRunMark.size()));
  const std::string_view depth(h.depth.data(), h.depth[2] == '\0' ? 2 : 3);
  if (h.layout != layout || !known_screen(h.screen, depth))
    return refuse(own,
                  "PADCALIB.EXE and PADCONF.EXE come from different builds: copy both from the same "
                  "distribution.\r\n");

  BorrowedResident m(h.resident);
  calibration::Context c = screens_context(m, h.screens, g_menu, g_window);
  const errors::Caller caller = adopt_routine_chain(m, h.chain);

  bool ran = false;
  switch (h.screen) {
    case Screen::kStandardVga: ran = calibration::CALIB_VGA(c, caller); break;
    case Screen::kVesaText: ran = calibration::CALIB_16(c, caller); break;
    case Screen::kPixel: ran = calibration::CALIB_256(c, depth, caller); break;
  }

  m.write(*record + static_cast<uint16_t>(offsetof(CalibrationHandoff, screens)), bytes_of(h.screens));
  return ran ? kScreenRan : kScreenNotRun;
}

}  // namespace dos
