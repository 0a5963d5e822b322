// How a program run ends on the host. The emulated DOS throws ProgramExit on
// INT 21h AH=4Ch; a runner throws ProgramStopped to end a run from outside
// (time limit, window closed). Both unwind through the program to the launcher.
#pragma once

namespace host {

struct ProgramExit {
  int status;
};

struct ProgramStopped {
  int status;  // what the launcher returns, e.g. 124 for a time limit
};

// Runs `program` (a program's entry called on its PC) until it ends through
// DOS or is stopped from outside, and gives the status either way; 0 when
// it returns on its own. A control-panel run goes through
// host/app/program_run.h, which also empties its routine chain at the end.
template <typename Program>
int status_of_run(Program program) {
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
