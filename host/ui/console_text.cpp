/*
 * Passes line ends and printable ASCII through and converts other bytes with cp437_to_unicode.
 */
#include "host/ui/console_text.h"

#include "host/base/cp437.h"
#include "host/ui/terminal_utf8.h"

namespace host {

std::string console_text_for_terminal(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (char c : bytes) {
    // Unsigned, so that 9Bh compares as 155, not -101, where char is signed.
    const auto code = static_cast<uint8_t>(c);
    if (c == '\r' || c == '\n' || (code >= 0x20 && code < 0x7F))
      out += c;
    else
      append_utf8(out, cp437_to_unicode(code));
  }
  return out;
}

}  // namespace host
