#include "panel/console_messages.h"

#include "console/fixed_text.h"
#include "console/text_output.h"
#include "device/tones.h"
#include "pc/dos_calls.h"

void SAY_COPYRI(panel::Context& c) {
  console::write_line_break(c.m);
  console::write_line_break(c.m);
  console::write_text(c.m, c.s.P_SYSTEM);
  console::write_line_break(c.m);
  console::FixedText<79> rule;
  rule.append_repeated('-', rule.capacity());
  console::write_text(c.m, rule);
  console::write_line_break(c.m);
}

void ERROR_QUIT(panel::Context& c, std::string_view message) {
  BEEP_ERROR(c.m);
  console::write_line_break(c.m);
  console::write_line_break(c.m);
  console::write_text(c.m, message);
  console::write_line_break(c.m);
  pc::dos_exit(c.m, 0);
}
