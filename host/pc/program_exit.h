// How a program run ends on the host. The emulated DOS throws ProgramExit on
// INT 21h AH=4Ch; a runner throws ProgramStopped to end a run from outside
// (time limit, window closed). Both unwind through the program to the launcher.
#pragma once

#include "errors/active_routine.h"

namespace host {

struct ProgramExit {
  int status;
};

struct ProgramStopped {
  int status;  // what the launcher returns, e.g. 124 for a time limit
};

// Runs `program` (a program's entry called on its PC) until it ends through
// DOS or is stopped from outside, and gives the status either way; 0 when
// it returns on its own.
//
// The program is built without exceptions, so an end that unwinds through
// it runs none of its destructors: the guards of its routine chain stay
// linked, and the chain's head would go on pointing into the finished
// run's stack. The run's end empties the chain here, however it ended.
template <typename Program>
int status_of_run(Program program) {
  struct EmptyChainAtEnd {
    ~EmptyChainAtEnd() { errors::innermost_routine() = nullptr; }
  } empty_chain_at_end;
  try {
    program();
    return 0;
  } catch (const ProgramExit& exit) {
    return exit.status;
  } catch (const ProgramStopped& stop) {
    return stop.status;
  }
}

}  // namespace host
