// The five setting pages of the main menu. Each fills the dialog
// description, runs the dialog, and on "Apply" or "OK" stores the new value,
// sends it to the driver at once and refreshes the menu entry's value text.
#pragma once

#include "state/active_routine.h"
#include "state/context.h"
#include "state/dialog.h"

namespace panel {

void VIRTUAL_BU(panel::Context& c, errors::Caller caller = errors::Caller::here());
void FEEDBACK_S(panel::Context& c, errors::Caller caller = errors::Caller::here());
void CURSOR_SUP(panel::Context& c, errors::Caller caller = errors::Caller::here());
void MOUSE_SPEE(panel::Context& c, errors::Caller caller = errors::Caller::here());
void ACCELERATI(panel::Context& c, errors::Caller caller = errors::Caller::here());

// The pages' command hooks.
void DO_VIRTUAL(panel::Context& c, panel::Dialog& d);
void DO_FEEDBAC(panel::Context& c, panel::Dialog& d);
void DO_CURSOR_(panel::Context& c, panel::Dialog& d);
void DO_ACCELER(panel::Context& c, panel::Dialog& d);
void DO_MOUSE_S(panel::Context& c, panel::Dialog& d);

// A pointer speed as the Mouse Speed sliders show it: value x 5 and "%",
// centred in four columns.
console::FixedText<16> speed_percent(int value);

}  // namespace panel
