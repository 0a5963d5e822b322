// Keystrokes as the keyboard BIOS hands them out: scan code in the high byte,
// character in the low byte (INT 16h AH=00h). Shared by the script runner and
// the frontends, so a key name means the same keystroke everywhere.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace host {

using BiosKey = uint16_t;

// "Enter", "Esc", "Tab", "Shift-Tab", "Backspace", "Space", "Up", "Down",
// "Left", "Right", "Home", "End", "PgUp", "PgDn", "Ins", "Del", "F1".."F12",
// "Ctrl-A".."Ctrl-Z", "Alt-A".."Alt-Z", or one printable character ("a", "3").
// Names match case-insensitively except single characters.
std::optional<BiosKey> bios_key_from_name(std::string_view name);

// The keystroke that types a printable ASCII character (for `type`).
std::optional<BiosKey> bios_key_for_char(char c);

}  // namespace host
