// The calibration page of the main menu: the 43 video modes to choose from,
// the calibration mode, and "Start", which runs a calibration in the chosen
// mode and comes back to the page.
#pragma once

#include "calibration/context.h"
#include "state/active_routine.h"
#include "state/context.h"
#include "state/dialog.h"

namespace panel {

// The calibration screens' part of the program's variables. Their message
// dialogs save the screen into the program's save area: no dialog of the
// page is open while they run.
calibration::Context screens_context(panel::Context& c);

void CALIBRATIO(panel::Context& c, errors::Caller caller = errors::Caller::here());
// Command hook: "Start" asks for a run; the mode command toggles the
// calibration mode, sends it and relabels itself.
void DO_TEST_ON(panel::Context& c, panel::Dialog& d);
// Rewrites the page's mode description for row n.
void SAY_VIDEO(panel::Context& c, int n, errors::Caller caller = errors::Caller::here());
// VESA rows: the mode set through the VESA BIOS, the screen for its colours
// and type, the way back to text. False when a mode was refused.
bool CALIB_VBE(panel::Context& c, errors::Caller caller = errors::Caller::here());
// The failure dialog of a mode the display refused.
void UNABLE_MOD(panel::Context& c, errors::Caller caller = errors::Caller::here());

}  // namespace panel
