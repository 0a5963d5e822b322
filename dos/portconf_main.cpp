// PORTCONF.EXE: the serial-port setup on a real PC.
#include "dos/dos_machine.h"
#include "portsetup/portconf.h"

extern "C" int dos_main() {
  dos::DosMachine machine;
  portsetup::PORTCONF(machine);  // ends the program through DOS
  return 0;
}
