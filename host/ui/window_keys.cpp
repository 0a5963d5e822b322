/*
 * Turns a key press into a BIOS keystroke in two steps: the key and its modifiers become a name,
 * and pc::key_from_name makes the keystroke from that name. A key without a name yields no
 * keystroke.
 */
#include "host/ui/window_keys.h"
#include "pc/key_names.h"

namespace host {

std::optional<std::string> window_key_name(SDL_Keycode key, uint16_t mod) {
  const bool ctrl = (mod & KMOD_CTRL) != 0, alt = (mod & KMOD_ALT) != 0, shift = (mod & KMOD_SHIFT) != 0;
  // Ctrl wins when both are held, so Ctrl-Alt-C is named Ctrl-C. A plain letter falls through to
  // the default below and gets no name.
  if (key >= SDLK_a && key <= SDLK_z && (ctrl || alt)) {
    std::string name(ctrl ? "Ctrl-" : "Alt-");
    name.push_back(static_cast<char>('A' + (key - SDLK_a)));
    return name;
  }
  if (key >= SDLK_F1 && key <= SDLK_F12) {
    // F5 lies 4 past F1, so 4 + 1 gives its digit.
    std::string name = std::to_string(key - SDLK_F1 + 1);
    name.insert(name.begin(), 'F');
    return name;
  }
  switch (key) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return std::string("Enter");
    case SDLK_ESCAPE: return std::string("Esc");
    case SDLK_TAB: return std::string(shift ? "Shift-Tab" : "Tab");
    case SDLK_BACKSPACE: return std::string("Backspace");
    case SDLK_UP: return std::string("Up");
    case SDLK_DOWN: return std::string("Down");
    case SDLK_LEFT: return std::string("Left");
    case SDLK_RIGHT: return std::string("Right");
    case SDLK_HOME: return std::string("Home");
    case SDLK_END: return std::string("End");
    case SDLK_PAGEUP: return std::string("PgUp");
    case SDLK_PAGEDOWN: return std::string("PgDn");
    case SDLK_INSERT: return std::string("Ins");
    case SDLK_DELETE: return std::string("Del");
    default: return std::nullopt;
  }
}

std::optional<BiosKey> window_key(SDL_Keycode key, uint16_t modifiers) {
  // This has to come before the naming, which ignores Alt on Enter and would pass Alt-Enter on as
  // a plain Enter.
  if (is_fullscreen_toggle(key, modifiers)) return std::nullopt;
  const std::optional<std::string> name = window_key_name(key, modifiers);
  return name ? pc::key_from_name(*name) : std::nullopt;
}

bool is_fullscreen_toggle(SDL_Keycode key, uint16_t modifiers) {
  return (key == SDLK_RETURN || key == SDLK_KP_ENTER) && (modifiers & KMOD_ALT) != 0;
}

}  // namespace host
