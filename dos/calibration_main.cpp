// PADCALIB.EXE: the calibration screens (the cell screens of the standard VGA
// modes and of the VESA text modes, the pixel screen of the VESA graphics
// modes), in a program of its own so that their code has a segment of its
// own. PADCONF.EXE starts it for the screen a row asks for, with a VESA
// row's mode set (dos/calibration_launch.cpp); it runs the screen on the
// plain record of the screens' variables PADCONF hands it by far address
// (dos/calibration_handoff.h), writes back what they filed and ends with a
// status that says how the run went.
#include "dos/calibration_handoff.h"
#include "dos/calibration_program.h"

namespace {

// Where PADCONF reads this program's layout word in the file before it sets
// a mode for it; the record PADCONF hands over must carry the same word.
[[gnu::used, gnu::section(".layout_mark")]] constexpr dos::LayoutMark kMark{dos::kLayoutMarkTag, dos::handoff_layout()};

}  // namespace

extern "C" int dos_main() { return dos::run_calibration_program(kMark.layout); }
