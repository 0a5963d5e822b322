// The routine chain of the program that started this one, copied in by far
// address, so that the fatal error path prints every routine that was
// running, in both programs, as one chain.
#pragma once

#include <cstdint>

#include "pc/machine.h"
#include "state/active_routine.h"

namespace dos {

// Copies the chain whose innermost frame is at `innermost` (frames and
// routine names all in that segment) and puts it in force, leaving out the
// innermost frame itself: the routine that started this program, which
// this program's own routine of the same name stands for. Returns the line
// that routine was called from, for the call of its stand-in. A chain longer
// than this program keeps is cut off at its outer end.
errors::Caller adopt_routine_chain(pc::Machine& m, pc::FarPtr innermost);

}  // namespace dos
