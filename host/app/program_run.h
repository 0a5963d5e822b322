// A control-panel run on the host, as status_of_run (host/pc/dos/program_exit.h)
// runs it, with its routine chain emptied at the end.
//
// The program is built without exceptions, so an end that unwinds through
// it (INT 21h AH=4Ch, a stop from outside) runs none of its destructors: the
// guards of its routine chain stay linked, and the chain's head would go on
// pointing into the finished run's stack. The run's end empties the chain
// here, however it ended.
#pragma once

#include "host/pc/dos/program_exit.h"
#include "state/active_routine.h"

namespace host {

template <typename Program>
int status_of_program_run(Program program) {
  struct EmptyChainAtEnd {
    ~EmptyChainAtEnd() { errors::innermost_routine() = nullptr; }
  } empty_chain_at_end;
  return status_of_run(program);
}

}  // namespace host
