// What the calibration screens work on: the PC, the graphics routines'
// state, the settings and calibration records they read and file, the
// pointer state, the main screen a refused direction's message is shown
// over, and a window of their own for their message dialogs. Nothing else
// of the control panel's variables: under DOS the screens run in a program
// of their own, which receives exactly this as plain data
// (dos/calibration_handoff.h).
#pragma once

#include <cstdint>

#include "graphics/context.h"
#include "menu_screen/main_screen.h"
#include "pc/machine.h"
#include "state/calibration_records.h"
#include "state/pointer_state.h"
#include "state/screen_save.h"

namespace calibration {

struct Context {
  pc::Machine& m;
  graphics::State& graphics_state;
  // The row chosen (a replaced row's run holds the replacement here while
  // it runs), the panel direction and the calibration mode, as the driver
  // has them.
  int16_t& P_CALIBRAT;
  int16_t& P_PANELDIR;
  int16_t P_CALIBMOD;
  panel::CalibrationTable& A_CALIBRAT;
  panel::PointerState& pointer;
  panel::MainScreenView main_screen;
  // Saved cells of the message dialog that is open.
  panel::ScreenSave& window;

  graphics::Context graphics() const { return graphics::Context{m, graphics_state}; }
};

}  // namespace calibration
