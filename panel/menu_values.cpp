/*
 * Sets one menu entry's value text from the setting variables, with name lists for the modes and
 * percentages for the mouse speeds, and draws nothing.
 */
#include "panel/menu_values.h"

#include "panel/value_names.h"

void SET_MENU_O(panel::Context& c, int entry) {
  panel::State& s = c.s;
  if (entry < 1 || entry > static_cast<int>(panel::kMenuEntries)) return;
  auto& value = s.A_MENU[static_cast<std::size_t>(entry - 1)].value;
  switch (entry) {
    case 1: value.assign(panel::A_SERIALPO[0]); break;  // whatever byte 0 holds
    // For a number outside its list value_name returns an empty view, so a P_VIRTUALB of 5 leaves
    // the text blank.
    case 2: value.assign(panel::value_name(panel::A_VIRTUALB, s.P_VIRTUALB)); break;
    case 3: value.assign(panel::value_name(panel::A_FEEDBACK, s.P_FEEDBACK)); break;
    case 4: value.assign(panel::value_name(panel::A_CURSORSU, s.P_CURSORSU)); break;
    case 5:
      value.assign("Horizontal ").append_number(s.P_MOUSEHSP * 5).append("%, Vertical ");
      value.append_number(s.P_MOUSEVSP * 5).append('%');
      break;
    case 6: value.assign(panel::value_name(panel::A_ACCELERA, s.P_ACCELERA)); break;
    default: break;
  }
}
