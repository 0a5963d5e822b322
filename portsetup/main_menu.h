// The main menu loop: Up/Down (Ctrl+E/Ctrl+X) move between the five
// entries, wrapping round; Enter edits a port or, on "EXIT SETUP", ends the
// loop; any other key sounds the key tone.
#pragma once

#include "portsetup/context.h"

namespace portsetup {

// Returns when "EXIT SETUP" is chosen.
void run_main_menu(Context& c);

}  // namespace portsetup
