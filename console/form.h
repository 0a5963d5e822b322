// The form facility: edit fields at screen positions, worked through in
// order until Enter on the last field or Esc.
//
// Keys while a field is edited: characters are typed at the cursor (over
// what is there, or pushing it right in insert mode, Ins toggling); Left,
// Right, Home, End, Backspace and Del edit; Enter, Down and Tab go to the
// next field, Up and Shift+Tab to the one before (the first and the last
// field stay where they are). Each of these ways out first takes the value
// from the text and runs the field's check; a false result keeps the user in
// the field, its text as typed, the cursor on its first cell, so that keys
// the check puts in the type-ahead are typed into it from there. Enter on
// the last field, once its check passes, ends the form; Esc ends it at once
// without a check. Other keys are ignored.
#pragma once

#include <span>

#include "console/colour.h"
#include "console/form_field.h"
#include "pc/machine.h"

namespace console {

// What stays in force from one form to the next, as a program sets it.
struct FormSystem {
  ColourSet colours = kDefaultColours;  // the field edited in enhanced, the others in unselected
  // The insert-mode indicator on row 0 ("Ins" from column 60) while insert
  // mode is on; a program that draws on row 0 itself switches it off.
  bool status_indicators = true;
  bool insert_mode = false;
  int last_exit_key = 0;  // the key that ended the last form
};

inline constexpr int kStatusRow = 0;
inline constexpr int kInsertIndicatorColumn = 60;

// Runs the form over `fields` from the first; the cursor is put in the
// field being edited but not switched on or off. Returns the key that ended
// the form (key::kEnter or key::kEsc), also kept in `system.last_exit_key`.
// A form without fields ends at once with key::kEnter.
int run_form(pc::Machine& m, FormSystem& system, std::span<FormField> fields);

}  // namespace console
