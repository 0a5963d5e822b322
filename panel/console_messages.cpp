/*
 * Writes the title banner and the start-up failure message to the console; ERROR_QUIT beeps,
 * prints and then leaves through dos_exit, so its caller never regains control.
 */
#include "panel/console_messages.h"

#include "console/fixed_text.h"
#include "console/text_output.h"
#include "device/tones.h"
#include "pc/dos_calls.h"

namespace panel {

void SAY_COPYRI(panel::Context& c) { console::write_banner(c.m, c.s.P_SYSTEM, 79); }

void ERROR_QUIT(panel::Context& c, std::string_view message) {
  device::BEEP_ERROR(c.m);
  console::write_line_break(c.m);
  console::write_line_break(c.m);
  console::write_text(c.m, message);
  console::write_line_break(c.m);
  pc::dos_exit(c.m, 0);
}

}  // namespace panel
