// The host launcher shared by both programs: command line, data folder,
// emulated PC, driver, display, and the run of one program on them.
#pragma once

#include "pc/machine.h"

namespace host {

struct ProgramInfo {
  const char* name;                  // "padconf"
  const char* summary;               // one line for --help
  void (*entry)(pc::Machine&);       // the program; ends through INT 21h AH=4Ch
};

// Runs the program as the command line says; returns the process exit status.
int launch(const ProgramInfo& program, int argc, char** argv);

}  // namespace host
