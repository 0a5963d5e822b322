// The pointer poll every input loop of the control panel makes: one status
// call, the text cell under the pointer, and the button lamps brought up to date.
#pragma once

#include "state/context.h"

namespace panel {

// Polls the pointer once: P_PAD_YY, P_PAD_XX, P_PAD_BB, the cell P_PAD_RR,
// P_PAD_CC, and the lamps when the button state differs from what they show.
void MOUSE_INPU(panel::Context& c);

// Draws the three lamps for button state `state` (0-7; higher states show
// their low three bits).
void draw_button_lamps(Context& c, int state);

}  // namespace panel
