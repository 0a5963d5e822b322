// What PADCONF.EXE says about PADCALIB.EXE when its program ends. A row whose
// calibration program is wrong shows the failure dialog of a row that cannot
// run, over a screen that hides what was written before it; so the file and
// what is wrong with it are named again at the end, below the console
// messages, where they stay on the screen.
#pragma once

#include <cstdint>
#include <string_view>

#include "pc/machine.h"

namespace dos {

enum class CalibrationNote : uint8_t {
  kNone,
  kDamaged,     // cut short or changed: the check trailer does not match
  kForeign,     // another program: it ended without marking the record
  kOtherBuild,  // PADCALIB.EXE of another build: it refused the record
};

// Keeps the latest note and the file's path (as far as it fits).
void note_calibration_program(CalibrationNote note, std::string_view path);
// Writes the kept note, if there is one, on the standard output.
void say_calibration_note(pc::Machine& m);

}  // namespace dos
