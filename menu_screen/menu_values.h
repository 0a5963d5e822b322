// The value texts the main menu shows beside its setting entries.
#pragma once

#include "state/context.h"

namespace panel {

// Recomputes the value text of menu entry `entry` (1-9) from the setting
// variables, without drawing; the three buttons (7-9) have none and are left alone.
void SET_MENU_O(panel::Context& c, int entry);

}  // namespace panel
