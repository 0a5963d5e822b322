/*
 * Moves the calibration screens' variables between a context and a plain ScreensData:
 * put_screens_data fills it before the run, screens_context builds a context on it, and
 * take_screens_data brings the changes back.
 */
#include "dos/screens_data.h"

#include <cstddef>

namespace dos {

void put_screens_data(ScreensData& d, const calibration::Context& c) {
  d.graphics = c.graphics_state;
  d.P_CALIBRAT = c.P_CALIBRAT;
  d.P_PANELDIR = c.P_PANELDIR;
  d.P_CALIBMOD = c.P_CALIBMOD;
  d.pointer = c.pointer;
  d.A_CALIBRAT = c.A_CALIBRAT;
  d.title = c.main_screen.title;
  d.palette_ids = c.main_screen.palette_ids;
  for (std::size_t i = 0; i < d.menu_values.size(); ++i) d.menu_values[i] = c.main_screen.menu[i].value;
}

// The title, palette ids, menu values and P_CALIBMOD are not taken back.
void take_screens_data(calibration::Context& c, const ScreensData& d) {
  c.graphics_state = d.graphics;
  c.P_CALIBRAT = d.P_CALIBRAT;
  c.P_PANELDIR = d.P_PANELDIR;
  c.pointer = d.pointer;
  c.A_CALIBRAT = d.A_CALIBRAT;
}

calibration::Context screens_context(pc::Machine& m, ScreensData& d, panel::MenuTable& menu, panel::ScreenSave& window) {
  menu = panel::kMenuLayout;
  // Must follow the copy of the whole layout, which would overwrite these values.
  for (std::size_t i = 0; i < menu.size(); ++i) menu[i].value = d.menu_values[i];
  return calibration::Context{m,         d.graphics, d.P_CALIBRAT, d.P_PANELDIR, d.P_CALIBMOD, d.A_CALIBRAT,
                              d.pointer, panel::MainScreenView{d.title, d.palette_ids, menu}, window};
}

}  // namespace dos
