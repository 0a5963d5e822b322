// PADCONF.EXE: the control panel on a real PC.
#include "dos/dos_machine.h"
#include "panel/padconf.h"

extern "C" int dos_main() {
  dos::DosMachine machine;
  panel::PADCONF(machine);  // ends the program through DOS
  return 0;
}
