/*
 * Draws the current entry lit, waits for a key and draws it unlit again before acting on it, so no
 * old bar stays lit when P_NOW_JOB moves. P_NOW_JOB must already lie between P_MIN_JOB and
 * P_MAX_JOB on entry.
 */
#include "portsetup/main_menu.h"

#include "console/key_input.h"
#include "device/tones.h"
#include "portsetup/port_form.h"
#include "portsetup/screen.h"

namespace portsetup {

void run_main_menu(Context& c) {
  State& s = c.s;
  for (;;) {
    SAY_MENU(c, s.P_NOW_JOB, true);
    SAY_DATA(c, s.P_NOW_JOB, true);
    const int key = console::key_wait(c.m);
    SAY_MENU(c, s.P_NOW_JOB, false);
    SAY_DATA(c, s.P_NOW_JOB, false);
    switch (key) {
      case console::key::kUp:
        s.P_NOW_JOB = s.P_NOW_JOB > s.P_MIN_JOB ? static_cast<int16_t>(s.P_NOW_JOB - 1) : s.P_MAX_JOB;
        SAY_HELP(c);
        break;
      case console::key::kDown:
        s.P_NOW_JOB = s.P_NOW_JOB < s.P_MAX_JOB ? static_cast<int16_t>(s.P_NOW_JOB + 1) : s.P_MIN_JOB;
        SAY_HELP(c);
        break;
      case console::key::kEnter:
        // The last entry has no port record, so it is caught before GET_DATA.
        if (s.P_NOW_JOB == s.P_MAX_JOB) return;
        GET_DATA(c, s.P_NOW_JOB);
        SAY_HELP(c);
        break;
      default: device::BEEP_KEY(c.m); break;
    }
  }
}

}  // namespace portsetup
