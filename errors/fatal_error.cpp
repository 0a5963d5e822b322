/*
 * Ends the program on an error: the message is built first, then the screen is cleared, message
 * and call chain are written, and DOS is asked to exit. The video mode is left as found.
 */
#include "errors/fatal_error.h"

#include "console/colour.h"
#include "console/fixed_text.h"
#include "console/text_output.h"
#include "errors/call_chain.h"
#include "errors/error_message.h"
#include "errors/error_screen.h"
#include "pc/dos_calls.h"

namespace errors {

namespace {

constexpr uint8_t kWhiteOnBlack = console::colour("W/N");

}  // namespace

void fatal_error(panel::Context& c, const ErrorRecord& e, Caller raised_at) {
  // The 24 extra characters hold the DOS suffix: 12 before the number, at most 5 digits and 2
  // after make 19.
  console::FixedText<ErrorText::capacity() + 24> message(ERRORMESSA(e));
  if (e.os_code != 0) message.append(" (DOS Error ").append_number(e.os_code).append(") ");

  clear_text_screen(c, kWhiteOnBlack);
  console::write_error_text(c.m, console::kLineBreak);
  console::write_error_text(c.m, message);
  for_each_active_routine(raised_at, [&](std::string_view name, uint16_t line) {
    // The break precedes each line, so the last one stays open until write_line_break.
    console::write_error_text(c.m, console::kLineBreak);
    console::write_error_text(c.m, called_from(name, line));
  });
  console::write_line_break(c.m);
  pc::dos_exit(c.m, kFatalExitStatus);
}

}  // namespace errors
