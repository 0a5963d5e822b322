// The fields of panel::State that hold near pointers: string views and
// routine addresses, which mean something only in the program that set
// them. PADCALIB.EXE copies PADCONF's State in by far address; before it
// runs anything on it, these must point into its own segments, and before
// the State goes back, PADCONF's values must be in them again. Every other
// field is plain data (texts are held in place, far addresses are far).
#pragma once

#include <type_traits>

#include "state/state.h"

namespace dos {

// The copies move the State as bytes.
static_assert(std::is_trivially_copyable_v<panel::State>);

// Calls `each(a_field, b_field)` for every near-pointer field, the same field
// of two States side by side.
template <typename Each>
void for_each_near_pointer(panel::State& a, const panel::State& b, Each each) {
  for (std::size_t i = 0; i < a.A_MENU.size(); ++i) each(a.A_MENU[i].label, b.A_MENU[i].label);
  each(a.error_system.handler, b.error_system.handler);
  panel::Dialog& d = a.dialog;
  const panel::Dialog& e = b.dialog;
  each(d.P_HOME_TIT, e.P_HOME_TIT);
  for (std::size_t i = 0; i < d.A_TABLE.size(); ++i) each(d.A_TABLE[i].title, e.A_TABLE[i].title);
  for (std::size_t i = 0; i < d.A_SWITCH.size(); ++i) each(d.A_SWITCH[i].label, e.A_SWITCH[i].label);
  for (std::size_t i = 0; i < d.A_ADJUST.size(); ++i) {
    each(d.A_ADJUST[i].label, e.A_ADJUST[i].label);
    each(d.A_ADJUST[i].low_caption, e.A_ADJUST[i].low_caption);
    each(d.A_ADJUST[i].high_caption, e.A_ADJUST[i].high_caption);
    each(d.A_ADJUST[i].value_text, e.A_ADJUST[i].value_text);
  }
  each(d.P_RUN_OPTI, e.P_RUN_OPTI);
  each(d.P_RUN_SWIT, e.P_RUN_SWIT);
  each(d.P_RUN_ADJU, e.P_RUN_ADJU);
  each(d.P_RUN_COMM, e.P_RUN_COMM);
}

// Gives `s`, a byte copy of `original` from the other program, pointers of
// this program: the menu labels from panel::kMenuLayout, the open page's
// title when it is a menu label, this program's error handler (installed
// as the start-up does); every other text empty and every hook none, as
// the pixel screen opens only message dialogs of its own.
void adopt_near_pointers(panel::Context& c, const panel::State& original);

// Puts the other program's values back into every near-pointer field.
void restore_near_pointers(panel::State& s, const panel::State& original);

}  // namespace dos
