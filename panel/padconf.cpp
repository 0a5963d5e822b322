#include "panel/padconf.h"

#include <new>

#include "console/text_output.h"
#include "device/pointer.h"
#include "device/touch_driver.h"
#include "errors/error_system.h"
#include "graphics/palette.h"
#include "menu_screen/main_screen.h"
#include "menu_screen/menu_values.h"
#include "panel/console_messages.h"
#include "panel/main_menu.h"
#include "panel/oem_name.h"
#include "panel/save_settings.h"
#include "panel/setting_block.h"
#include "pc/dos_calls.h"
#include "state/context.h"

namespace {

// The program's variables. Static storage, as a DOS program keeps them; each
// run starts from the start values (the host runs the program many times in
// one process).
panel::State g_state;

bool driver_identity_matches(const panel::State& s) {
  // The identity word is stored low byte first; the letters read high byte first.
  return s.P_INFO[1] == static_cast<uint8_t>(panel::P_OEM_IDNO[0]) &&
         s.P_INFO[0] == static_cast<uint8_t>(panel::P_OEM_IDNO[1]);
}

[[noreturn]] void exit_sequence(panel::Context& c) {
  device::MOUSE_OFF(c.m);
  console::clear_screen(c.m);
  graphics::SET_DAC16(c.m, c.s.P_DAC16_ID, c.s.P_DAC16_TE);
  SAY_COPYRI(c);
  SAVE2INI(c, true);
  console::show_text_cursor(c.m, true);
  pc::dos_exit(c.m, 0);
}

}  // namespace

namespace panel {

void PADCONF(pc::Machine& m) {
  ACTIVE_PROGRAM("PADCONF");
  ::new (static_cast<void*>(&g_state)) panel::State();  // start values, identity constants included
  panel::Context c{m, g_state};
  panel::State& s = c.s;

  errors::MYERRORSYS(c);

  LOAD_LOGO(c);
  console::FixedText<80> title(s.P_OEM_NAME);
  title.append(" - ").append(panel::kProductTitle).append(' ').append(panel::P_VERSION);
  s.P_SYSTEM = title;

  s.P_INFO.fill(0);
  device::QM4471_INF(m, s.P_INFO);
  if (!driver_identity_matches(s)) {
    console::FixedText<48> message(panel::P_OEM_IDNO);
    message.append("PS2 - TouchScreen Driver NOT FOUND!");
    ERROR_QUIT(c, message);
  }
  s.touch_driver_found = true;

  SAY_COPYRI(c);

  s.P_INF_DATA.fill(0);
  if (device::QM4471_INI(m, s.P_INF_DATA) != 0) ERROR_QUIT(c, "Fail to get information of driver!");
  panel::decode_setting_bytes(s);

  // P_BOTH_SPE, the screen-save area and the pointer variables hold their
  // start values from the State itself.

  // The palette the program found, to be put back at exit; the panel's own
  // palette (P_DAC16_DA) is a constant table.
  graphics::GET_DAC16(m, s.P_DAC16_ID, s.P_DAC16_TE);

  panel::decode_calibration_records(s);

  s.A_MENU = panel::kMenuLayout;
  INIT_MENU_(c, false);

  s.P_MIN_JOB = 1;
  s.P_MAX_JOB = static_cast<int16_t>(panel::kMenuEntries);
  s.P_NOW_JOB = s.P_MAX_JOB;

  MAIN_SCREE(c);
  panel::run_main_menu(c);  // until Esc or "Save & Exit"

  exit_sequence(c);
}

}  // namespace panel
