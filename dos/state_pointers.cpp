#include "dos/state_pointers.h"

#include "errors/error_system.h"
#include "panel/context.h"

namespace dos {

void adopt_near_pointers(panel::Context& c, const panel::State& original) {
  panel::State& s = c.s;
  for_each_near_pointer(s, original, [](auto& field, const auto&) { field = {}; });
  for (std::size_t i = 0; i < s.A_MENU.size(); ++i) {
    s.A_MENU[i].label = panel::kMenuLayout[i].label;
    // The page's title is its menu entry's label itself, not a copy.
    if (original.dialog.P_HOME_TIT.data() == original.A_MENU[i].label.data() &&
        original.dialog.P_HOME_TIT.size() == original.A_MENU[i].label.size())
      s.dialog.P_HOME_TIT = s.A_MENU[i].label;
  }
  if (original.error_system.handler != nullptr) MYERRORSYS(c);
}

void restore_near_pointers(panel::State& s, const panel::State& original) {
  for_each_near_pointer(s, original, [](auto& field, const auto& value) { field = value; });
}

}  // namespace dos
