#include "host/app/launcher.h"
#include "portsetup/portconf.h"

int main(int argc, char** argv) {
  // The setup program reports its own file errors, a folder it cannot write
  // to included, so it runs in a read-only data folder too.
  const host::ProgramInfo program{"portconf", "serial-port setup of the touch system", &portsetup::PORTCONF, false,
                                      // A closed window leaves a form with Esc, then goes down the menu to
                                      // its last entry, which saves the ports and ends the program: every
                                      // other entry's form is opened with Enter and left with Esc again.
                                      "Esc", "Enter Esc Down"};
  return host::launch(program, argc, argv);
}
