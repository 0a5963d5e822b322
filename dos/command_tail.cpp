/*
 * Copies the command line out of the PSP and returns a trimmed view into the caller's buffer,
 * which must outlive it.
 */
#include "dos/command_tail.h"

#include "dos/real_mode_calls.h"

namespace dos {

namespace {

bool blank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

}  // namespace

std::string_view command_tail(pc::Machine& m, std::array<char, 128>& text) {
  const uint8_t length = m.peek8(pc::FarPtr{dos_psp_segment, 0x80});
  size_t n = 0;
  // Offsets 81h to FFh hold 127 characters, so a larger length byte is cut there.
  for (uint16_t i = 0; i < length && i < 127; ++i)
    text[n++] = static_cast<char>(m.peek8(pc::FarPtr{dos_psp_segment, static_cast<uint16_t>(0x81 + i)}));
  std::string_view tail(text.data(), n);
  while (!tail.empty() && blank(tail.front())) tail.remove_prefix(1);
  while (!tail.empty() && blank(tail.back())) tail.remove_suffix(1);
  return tail;
}

}  // namespace dos
