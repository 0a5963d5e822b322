// The body of PADCALIB.EXE (dos/calibration_main.cpp): finds the hand-over
// record its command tail names, checks it and runs the screen it asks for.
#pragma once

#include <cstdint>

namespace dos {

// The exit status (dos/calibration_handoff.h). `layout` is the layout word
// the record must carry: handoff_layout() in the program that ships, another
// in a test build that stands for a PADCALIB.EXE of another build.
int run_calibration_program(uint16_t layout);

}  // namespace dos
