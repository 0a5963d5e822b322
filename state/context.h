// What every control panel routine works on: the PC and the program's variables.
#pragma once

#include "pc/machine.h"
#include "state/state.h"

namespace panel {

struct Context {
  pc::Machine& m;
  State& s;

  // The same PC and the graphics routines' part of the variables.
  graphics::Context graphics() const { return graphics::Context{m, s.graphics}; }
};

}  // namespace panel
