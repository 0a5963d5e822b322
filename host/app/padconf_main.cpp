/*
 * Hands the control panel's entry to the launcher with default leave keys.
 */
#include "host/app/launcher.h"
#include "panel/padconf.h"

int main(int argc, char** argv) {
  const host::ProgramInfo program{"padconf", "control panel of the resident touch driver", &panel::PADCONF};
  return host::launch(program, argc, argv);
}
