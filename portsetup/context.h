// What every routine of the serial-port setup program works on: the PC and
// the program's variables.
#pragma once

#include "pc/machine.h"
#include "portsetup/state.h"

namespace portsetup {

struct Context {
  pc::Machine& m;
  State& s;
};

}  // namespace portsetup
