// PADOTHER.EXE, for tests only (it is never shipped): PADCALIB.EXE as a build
// whose hand-over record is laid out otherwise would be, with another
// layout word in its file and in the check of the record. Put in
// PADCALIB.EXE's place, PADCONF must refuse it by the word in the file,
// before it sets a mode, and name the file; started by a PADCONF that does
// not read the file, it refuses the record before it changes the display.
#include "dos/calibration_handoff.h"
#include "dos/calibration_program.h"

namespace {

[[gnu::used, gnu::section(".layout_mark")]] constexpr dos::LayoutMark kMark{dos::kLayoutMarkTag,
                                                                            dos::handoff_layout(1)};

}  // namespace

extern "C" int dos_main() { return dos::run_calibration_program(kMark.layout); }
