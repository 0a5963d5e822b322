// Code page 437, the character set of the PC's text modes, as Unicode.
#pragma once

#include <cstdint>
#include <optional>

namespace host {

// The Unicode character that shows a code page 437 character in a terminal.
// 00h and FFh are blanks and come out as a space; the control range 01h-1Fh
// and 7Fh are the PC's glyphs (smileys, card suits, arrows), not controls.
char32_t cp437_to_unicode(uint8_t code);

// The code page 437 character for a Unicode character typed on the host,
// if the code page has one. Ordinary ASCII maps to itself.
std::optional<uint8_t> cp437_from_unicode(char32_t ch);

}  // namespace host
