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

}  // namespace host
