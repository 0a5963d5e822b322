#include "dos/state_pointers.h"

#include "errors/error_system.h"
#include "state/context.h"

namespace dos {

// A field added to any of these records may hold a near pointer, which
// for_each_near_pointer must then list: a change of size stops the DOS
// build here until the new fields have been checked and the sizes updated.
static_assert(sizeof(panel::State) == 10324 && sizeof(panel::Dialog) == 2932 && sizeof(graphics::State) == 452 &&
                  sizeof(errors::HandlerState) == 964 && sizeof(panel::MenuEntry) == 60,
              "panel::State has changed: list its near-pointer fields in dos/state_pointers.h, then update these sizes");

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
  if (original.error_system.handler != nullptr) errors::MYERRORSYS(c);
}

void restore_near_pointers(panel::State& s, const panel::State& original) {
  for_each_near_pointer(s, original, [](auto& field, const auto& value) { field = value; });
}

}  // namespace dos
