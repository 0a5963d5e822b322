/*
 * Runs an edit form from first paint to exit. One field at a time holds the cursor: editing keys
 * change only that field's text, while a key that leaves it makes run_form take the value, run the
 * check and choose the next field. Insert mode and the last exit key live in the FormSystem, so
 * they carry over into the next form.
 */
#include "console/form.h"

#include "console/key_input.h"
#include "console/screen_cells.h"
#include "console/text_output.h"

namespace console {

namespace {

constexpr std::string_view kInsertIndicator = "Ins";

enum class Move { kStay, kNext, kPrevious, kEnd };

void draw_resting(pc::Machine& m, const FormSystem& system, const FormField& f) {
  put_text(m, f.row(), f.column(), f.shown_value(), system.colours.unselected);
}

void draw_editing(pc::Machine& m, const FormSystem& system, const FormField& f) {
  put_text(m, f.row(), f.column(), f.edit_text(), system.colours.enhanced);
  set_cursor(m, static_cast<uint8_t>(f.row()), static_cast<uint8_t>(f.column() + static_cast<int>(f.cursor())));
}

void show_insert_mode(pc::Machine& m, const FormSystem& system) {
  if (!system.status_indicators) return;
  // The three blanks wipe exactly the cells that "Ins" covers.
  put_text(m, kStatusRow, kInsertIndicatorColumn, system.insert_mode ? kInsertIndicator : "   ",
           system.colours.standard);
}

// What a key that may leave the field asks for; kStay for the others.
Move move_of(int key, bool last_field) {
  switch (key) {
    case key::kEnter: return last_field ? Move::kEnd : Move::kNext;
    case key::kDown:
    case key::kTab: return Move::kNext;
    case key::kUp:
    case key::kShiftTab: return Move::kPrevious;
    default: return Move::kStay;
  }
}

// Editing keys and characters; any other key is ignored.
void edit(const FormSystem& system, FormField& f, int key) {
  switch (key) {
    case key::kLeft: f.cursor_left(); return;
    case key::kRight: f.cursor_right(); return;
    case key::kHome: f.cursor_home(); return;
    case key::kEnd: f.cursor_end(); return;
    case key::kBackspace: f.backspace(); return;
    case key::kDel: f.delete_here(); return;
    default: break;
  }
  // Function keys are negative and other extended keys start at 256, so neither can be typed as a
  // character. One the cell refuses is dropped without a sign.
  if (key >= 32 && key <= 255) f.type(static_cast<char>(key), system.insert_mode);
}

}  // namespace

int run_form(pc::Machine& m, FormSystem& system, std::span<FormField> fields) {
  if (fields.empty()) return system.last_exit_key = key::kEnter;
  for (const FormField& f : fields) draw_resting(m, system, f);
  if (system.insert_mode) show_insert_mode(m, system);

  std::size_t current = 0;
  fields[current].begin_edit();
  for (;;) {
    FormField& f = fields[current];
    draw_editing(m, system, f);
    const int key = key_wait(m);
    if (key == key::kEsc) {
      // What was typed has not been taken, so the field goes back to showing its last taken value.
      draw_resting(m, system, f);
      return system.last_exit_key = key::kEsc;
    }
    if (key == key::kIns) {
      system.insert_mode = !system.insert_mode;
      show_insert_mode(m, system);
      continue;
    }
    const Move move = move_of(key, current + 1 == fields.size());
    if (move == Move::kStay) {
      edit(system, f, key);
      continue;
    }
    f.take_value();
    const bool passed = f.check().passes(f);
    // Runs whatever the check said. The text is rebuilt from the value just taken, so a number
    // typed as "7  " comes back as "  7".
    f.begin_edit();
    if (!passed) continue;
    draw_resting(m, system, f);
    switch (move) {
      case Move::kEnd: return system.last_exit_key = key::kEnter;
      case Move::kNext:
        // On the last field the index stays, and the begin_edit below starts that same field over.
        if (current + 1 < fields.size()) ++current;
        break;
      case Move::kPrevious:
        if (current > 0) --current;
        break;
      case Move::kStay: break;
    }
    fields[current].begin_edit();
  }
}

}  // namespace console
