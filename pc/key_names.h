// Keystrokes by name, as the keyboard BIOS hands them out (INT 16h AH=00h:
// scan code in the high byte, character in the low byte): "Enter", "Esc",
// "Tab", "Shift-Tab", "Backspace", "Space", "Up", "Down", "Left", "Right",
// "Home", "End", "PgUp", "PgDn", "Ins", "Del", "F1".."F12", "Ctrl-A".."Ctrl-Z",
// "Alt-A".."Alt-Z", or one printable character. Names match without regard
// to case, single characters exactly. One table for everything that names
// keys: the host's session scripts and frontends, and the DOS key feeder.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace pc {

std::optional<uint16_t> key_from_name(std::string_view name);
// The keystroke that types a printable ASCII character.
std::optional<uint16_t> key_for_char(char c);

}  // namespace pc
