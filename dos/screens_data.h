// The calibration screens' context and the plain data the two programs hand
// each other for it (dos/calibration_handoff.h): PADCONF puts its variables
// in before the run and takes back what the screens file; PADCALIB builds
// a context of its own on the data it was handed.
#pragma once

#include "calibration/context.h"
#include "dos/calibration_handoff.h"
#include "menu_screen/main_screen.h"
#include "pc/machine.h"
#include "state/screen_save.h"

namespace dos {

// Everything the screens read.
void put_screens_data(ScreensData& d, const calibration::Context& c);
// What they change: the graphics state, the row, the panel direction, the
// calibration table and the pointer state.
void take_screens_data(calibration::Context& c, const ScreensData& d);

// A context on `d`: the menu entries of the fixed layout with the value
// texts handed over (into `menu`), and `window` for the message dialogs.
calibration::Context screens_context(pc::Machine& m, ScreensData& d, panel::MenuTable& menu, panel::ScreenSave& window);

}  // namespace dos
