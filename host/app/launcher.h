// The host launcher shared by both programs: command line, data folder,
// emulated PC, driver, display, and the run of one program on them.
#pragma once

#include "pc/machine.h"

namespace host {

struct ProgramInfo {
  const char* name;                  // "padconf"
  const char* summary;               // one line for --help
  void (*entry)(pc::Machine&);       // the program; ends through INT 21h AH=4Ch
  // A data folder that cannot be written ends the run before the program
  // starts. A program that reports its own file errors runs there anyway.
  bool needs_writable_folder = true;
  // How its user leaves it, as key names: what a closed window types, one
  // key whenever the program has taken the last: `leave_first` once, then
  // `leave_cycle` over and over until the program has ended.
  const char* leave_first = "";
  const char* leave_cycle = "Esc";
};

// Runs the program as the command line says; returns the process exit status.
int launch(const ProgramInfo& program, int argc, char** argv);

}  // namespace host
