#include "host/ui/window_keys.h"
#include "pc/key_names.h"

#include <gtest/gtest.h>

namespace host {
namespace {

struct KeyCase {
  SDL_Keycode key;
  uint16_t modifiers;
  const char* name;  // nullptr: no keystroke from the key itself
};

// The window's keys reach the program as the script and terminal key names
// say; printable keys come as text, and Alt+Enter is the window's own.
const KeyCase kKeys[] = {
    {SDLK_RETURN, 0, "Enter"},      {SDLK_KP_ENTER, 0, "Enter"},     {SDLK_ESCAPE, 0, "Esc"},
    {SDLK_TAB, 0, "Tab"},           {SDLK_TAB, KMOD_LSHIFT, "Shift-Tab"}, {SDLK_F1, 0, "F1"},
    {SDLK_F12, 0, "F12"},           {SDLK_a, KMOD_LCTRL, "Ctrl-A"},  {SDLK_x, KMOD_RCTRL, "Ctrl-X"},
    {SDLK_z, KMOD_LALT, "Alt-Z"},   {SDLK_PAGEDOWN, 0, "PgDn"},      {SDLK_DELETE, 0, "Del"},
    {SDLK_a, 0, nullptr},           {SDLK_5, KMOD_LSHIFT, nullptr},  {SDLK_SPACE, 0, nullptr},
    {SDLK_RETURN, KMOD_LALT, nullptr},
};

TEST(WindowKeys, KeysAreTheCommonKeyNames) {
  for (const KeyCase& c : kKeys) {
    SCOPED_TRACE(c.name ? c.name : SDL_GetKeyName(c.key));
    const std::optional<BiosKey> key = window_key(c.key, c.modifiers);
    if (!c.name) {
      EXPECT_FALSE(key);
      continue;
    }
    ASSERT_TRUE(key);
    EXPECT_EQ(*key, *pc::key_from_name(c.name));
  }
  EXPECT_TRUE(is_fullscreen_toggle(SDLK_RETURN, KMOD_RALT));
  EXPECT_FALSE(is_fullscreen_toggle(SDLK_RETURN, 0));
}

}  // namespace
}  // namespace host
