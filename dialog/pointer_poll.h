// The pointer poll every input loop of the control panel makes: one status
// call, the text cell under the pointer, and the button lamps brought up to date.
#pragma once

#include "pc/machine.h"
#include "state/context.h"
#include "state/pointer_state.h"

namespace panel {

// Polls the pointer once: P_PAD_YY, P_PAD_XX, P_PAD_BB, the cell P_PAD_RR,
// P_PAD_CC, and the lamps when the button state differs from what they show.
void MOUSE_INPU(pc::Machine& m, PointerState& p);
// The same on the program's own pointer state.
inline void MOUSE_INPU(panel::Context& c) { MOUSE_INPU(c.m, c.s.pointer); }

// Draws the three lamps for button state `state` (0-7; higher states show
// their low three bits).
void draw_button_lamps(pc::Machine& m, int state);

}  // namespace panel
