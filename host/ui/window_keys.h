// Keys pressed in the window as keyboard BIOS keystrokes, through the key
// names the terminal and session scripts use, so a key is the same
// keystroke everywhere. Printable characters come as SDL text input.
#pragma once

#include <SDL.h>

#include <optional>
#include <string>

#include "host/pc/bios/key_codes.h"

namespace host {

// The key name ("Enter", "Shift-Tab", "Ctrl-A", "F5") of a key pressed,
// or nothing for keys that arrive as text (letters, digits, space) or that
// a PC keyboard BIOS has no keystroke for here.
std::optional<std::string> window_key_name(SDL_Keycode key, uint16_t modifiers);

// The keystroke of a key pressed; printable characters are left to text input.
std::optional<BiosKey> window_key(SDL_Keycode key, uint16_t modifiers);

// Alt-Enter: the window's fullscreen toggle. No DOS program gets it, as the
// keyboard BIOS here has no keystroke for it.
bool is_fullscreen_toggle(SDL_Keycode key, uint16_t modifiers);

}  // namespace host
