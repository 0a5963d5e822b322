/*
 * Turns the setting variables into the value texts beside the menu entries: modes go through a
 * 1-based name list, with a numbered fallback for values outside it, and mouse speeds become
 * percentages.
 */
#include "menu_screen/menu_values.h"

#include "menu_screen/value_names.h"

namespace {

// The name of a mode, or, for a byte no driver should report, what it holds.
void assign_mode_name(console::FixedText<40>& value, std::span<const std::string_view> names, int mode) {
  const std::string_view name = panel::value_name(names, mode);
  // An empty name means 0, a negative number or one past the list's end: a P_CURSORSU of 4, in a
  // list of three, shows "Unknown value 4".
  if (name.empty()) {
    value.assign("Unknown value ").append_number(mode);
  } else {
    value.assign(name);
  }
}

}  // namespace

namespace panel {

void SET_MENU_O(panel::Context& c, int entry) {
  panel::State& s = c.s;
  if (entry < 1 || entry > static_cast<int>(panel::kMenuEntries)) return;
  auto& value = panel::menu_entry(s, entry).value;
  switch (entry) {
    case 1: value.assign(panel::A_SERIALPO[0]); break;  // whatever byte 0 holds
    case 2: assign_mode_name(value, panel::A_VIRTUALB, s.P_VIRTUALB); break;
    case 3: assign_mode_name(value, panel::A_FEEDBACK, s.P_FEEDBACK); break;
    case 4: assign_mode_name(value, panel::A_CURSORSU, s.P_CURSORSU); break;
    // One step of speed is five percent, so a P_MOUSEHSP of 10 reads "Horizontal 50%".
    case 5:
      value.assign("Horizontal ").append_number(s.P_MOUSEHSP * 5).append("%, Vertical ");
      value.append_number(s.P_MOUSEVSP * 5).append('%');
      break;
    case 6: assign_mode_name(value, panel::A_ACCELERA, s.P_ACCELERA); break;
    default: break;
  }
}

}  // namespace panel
