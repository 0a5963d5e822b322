// Running a dialog: the focus moves between groups with Tab and Shift-Tab,
// each group kind has its input loop, and keys and pointer presses travel
// between the loops as input codes (state/dialog.h).
#pragma once

#include <cstdint>

#include "state/active_routine.h"
#include "state/context.h"
#include "state/dialog.h"

namespace panel {

// Runs the dialog the description holds; `first` on its first display
// (animation, positions made absolute). The last input code, 27 when closed.
int32_t DIALOGBOX(panel::Context& c, panel::Dialog& d, bool first, errors::Caller caller = errors::Caller::here());
// Waits for the next key or pointer press and encodes it for a loop of group kind `kind`.
int32_t USER_SELEC(panel::Context& c, panel::Dialog& d, int kind, errors::Caller caller = errors::Caller::here());
// Follows a pointer press on command i: true when released on it.
bool RUN_COMMAN(panel::Context& c, panel::Dialog& d, int i, errors::Caller caller = errors::Caller::here());

int32_t OPTIONS(panel::Context& c, panel::Dialog& d, int i, errors::Caller caller = errors::Caller::here());
int32_t SWITCHS(panel::Context& c, panel::Dialog& d, int i, errors::Caller caller = errors::Caller::here());
int32_t ADJUSTMENT(panel::Context& c, panel::Dialog& d, int i, errors::Caller caller = errors::Caller::here());
int32_t COMMANDS(panel::Context& c, panel::Dialog& d, int i, errors::Caller caller = errors::Caller::here());

// What a pointer press at the text cell (row, column) means to the dialog
// in its present focus, without following it: a code as USER_SELEC returns
// it, or 0 when it hits nothing. A press on a command of the focused
// command row gives kElementHit + its number.
int32_t dialog_pointer_code(const Dialog& d, int row, int column);

}  // namespace panel
