// PADOTHER.EXE, for tests only (it is never shipped): PADCALIB.EXE as a build
// whose hand-over record is laid out otherwise would be, with another
// layout word. Put in PADCALIB.EXE's place, it must refuse PADCONF's record
// before it changes the display, and PADCONF must name the file.
#include "dos/calibration_handoff.h"
#include "dos/calibration_program.h"

extern "C" int dos_main() { return dos::run_calibration_program(dos::handoff_layout(1)); }
