/*
 * Runs a dialog: draws its groups, then hands control to the loop of the focused group until kEsc
 * comes back. The group loops ask USER_SELEC for the next event; it polls the keyboard, then the
 * pointer, and has dialog_pointer_code turn the pointer's cell into a code. Pointer codes lie in
 * rising bands: kElementHit, kGestureHit, kGroupHit. A group loop acts on codes for its own
 * elements and returns those that leave the group to DIALOGBOX, which moves to another group or
 * closes. Focus and choices live in the Dialog, so all these routines and the hooks share them.
 */
#include "dialog/dialog_input.h"

#include "console/key_input.h"
#include "device/pointer.h"
#include "dialog/dialog_window.h"
#include "dialog/pointer_poll.h"
#include "errors/program_checks.h"

namespace panel {
namespace {

namespace key = console::key;

// Compared with the whole button state, so left together with another button does not count as a
// press.
constexpr int kLeftButtonAlone = 1;
constexpr int kMenuMouseSpeed = 5;

bool ends_group_loop(int32_t r) { return r > kGroupHit || r == key::kTab || r == key::kShiftTab || r == key::kEsc; }

bool in_columns(int column, int first, int last) { return column >= first && column <= last; }

// Both end columns count: a command at column 20 with P_LEN_COMM 10 answers to columns 20 to 29.
bool on_command(const Dialog& d, const Command& k, int row, int column) {
  return row == k.row && in_columns(column, k.column, k.column + d.P_LEN_COMM - 1);
}

// Steps over either end to the opposite one: in 1 to 4, 5 gives 1 and 0 gives 4. It is no modulo,
// so 7 gives 1 as well.
int wrapped(int i, int minimum, int maximum) {
  if (i < minimum) return maximum;
  if (i > maximum) return minimum;
  return i;
}

// Element i (from 1) of a description's list. Indexes come from the
// description's own limits, so one outside the list is the program's fault:
// it goes to the error handler rather than past the list's end.
template <typename T, std::size_t N>
T& element(Context& c, std::array<T, N>& list, int i, std::string_view name,
           errors::Caller caller = errors::Caller::here()) {
  return list[errors::checked_index(c, i - 1, N, name, caller)];
}

void run_hook(Context& c, Dialog& d, DialogHook hook) {
  if (hook != nullptr) hook(c, d);
}

// A chosen command's code after its hook: 27 closes without the hook, 13
// runs it and closes (becoming 27), any other runs it and stays.
int32_t take_command(Context& c, Dialog& d, int i) {
  // A local copy, so the list keeps its 13 when the result becomes 27. The hook is not told which
  // command was chosen; P_NOW_COMM has to be set before this call.
  int32_t code = element(c, d.A_COMMAND, i, "A_COMMAND").code;
  if (code != key::kEsc) {
    run_hook(c, d, d.P_RUN_COMM);
    if (code == key::kEnter) code = key::kEsc;
  }
  return code;
}

// Moves a group's focus from element `now` to `focus`: the one left drawn
// plain, the one reached drawn focused.
using DrawElement = void (*)(Context& c, const Dialog& d, int i, bool focused);
// `now` and `old` are the dialog's own fields, changed in place. With a single element `focus`
// equals `now`, and the element is drawn plain and then focused again.
void move_focus(Context& c, Dialog& d, int16_t& now, int16_t& old, int focus, DrawElement draw) {
  draw(c, d, now, false);
  old = now;
  now = static_cast<int16_t>(focus);
  draw(c, d, now, true);
}

// The element Up or Down (Left or Right on the command row) steps to.
int stepped(int now, bool back, int minimum, int maximum) { return wrapped(now + (back ? -1 : 1), minimum, maximum); }

// Makes one press count as one step: MOUSE_ZERO returns only when no button is down. Without it
// USER_SELEC would report the held button again at its next poll.
void wait_for_release(Context& c) {
  device::MOUSE_OFF(c.m);
  device::MOUSE_ZERO(c.m);
  device::MOUSE_ON(c.m);
}

// Adds the group's offset to the positions in place, so it may run only once per description; a
// second run would shift them again. Elements are found by the kind of group, so two groups of one
// kind would also shift the same elements twice.
void make_positions_absolute(Context& c, Dialog& d, const Group& g) {
  switch (g.kind) {
    case kOptionGroup:
      for (int i = d.P_MIN_OPTI; i <= d.P_MAX_OPTI; ++i) {
        Option& o = element(c, d.A_OPTION, i, "A_OPTION");
        o.row = static_cast<int16_t>(o.row + d.P_RR1_OPTI);
        o.column = static_cast<int16_t>(o.column + d.P_CC1_OPTI);
      }
      break;
    case kSwitchGroup:
      for (int i = d.P_MIN_SWIT; i <= d.P_MAX_SWIT; ++i) {
        Switch& s = element(c, d.A_SWITCH, i, "A_SWITCH");
        s.row = static_cast<int16_t>(s.row + d.P_RR1_SWIT);
        s.column = static_cast<int16_t>(s.column + d.P_CC1_SWIT);
      }
      break;
    case kSliderGroup:
      for (int i = d.P_MIN_ADJU; i <= d.P_MAX_ADJU; ++i) {
        Slider& a = element(c, d.A_ADJUST, i, "A_ADJUST");
        a.row = static_cast<int16_t>(a.row + d.P_RR1_ADJU);
        a.column = static_cast<int16_t>(a.column + d.P_CC1_ADJU);
        a.left_edge = static_cast<int16_t>(a.column + d.P_LEN_ADJU + 1);
        // With column 10, P_LEN_ADJU 12 and 20 slider cells, left_edge is 23 and right_edge 48.
        // dialog_pointer_code relies on these edges to find the two cells that step the value.
        a.right_edge = static_cast<int16_t>(a.left_edge + slider_cells(a) + 5);
      }
      break;
    case kCommandRow:
      for (int j = d.P_MIN_COMM; j <= d.P_MAX_COMM; ++j) {
        Command& k = element(c, d.A_COMMAND, j, "A_COMMAND");
        k.row = static_cast<int16_t>(k.row + d.P_ROW_COMM);
        // Commands are spread by their number: with P_COL_COMM 5, length 10 and gap 2, the third
        // one moves right by 5 + 2 * 12 = 29.
        k.column = static_cast<int16_t>(k.column + d.P_COL_COMM + (j - 1) * (d.P_LEN_COMM + d.P_GAP_COMM));
      }
      break;
    default: break;
  }
}

// Draws everything without focus; DIALOGBOX then marks the current group, and the group's own loop
// marks its element.
void draw_group(Context& c, Dialog& d, int t) {
  const Group& g = element(c, d.A_TABLE, t, "A_TABLE");
  SAY_TABLE(c, d, t, false);
  switch (g.kind) {
    case kOptionGroup:
      for (int i = d.P_MIN_OPTI; i <= d.P_MAX_OPTI; ++i) SAY_OPTION(c, d, i, false);
      break;
    case kSwitchGroup:
      for (int i = d.P_MIN_SWIT; i <= d.P_MAX_SWIT; ++i) SAY_SWITCH(c, d, i, false);
      break;
    case kSliderGroup:
      for (int i = d.P_MIN_ADJU; i <= d.P_MAX_ADJU; ++i) SAY_ADJUST(c, d, i, false);
      break;
    case kCommandRow:
      for (int j = d.P_MIN_COMM; j <= d.P_MAX_COMM; ++j) SAY_COMMAN(c, d, j, false);
      break;
    default: break;
  }
}

// The lowest-numbered group wins where boxes overlap. 0 can stand for no group because groups
// count from 1.
int group_at(const Dialog& d, int row, int column) {
  for (int t = d.P_MIN_TABL; t <= d.P_MAX_TABL; ++t) {
    const Group& g = d.A_TABLE[static_cast<std::size_t>(t - 1)];
    if (row >= g.top && row <= g.bottom && column >= g.left && column <= g.right) return t;
  }
  return 0;
}

int command_at(const Dialog& d, int row, int column) {
  for (int j = d.P_MIN_COMM; j <= d.P_MAX_COMM; ++j) {
    const Command& k = d.A_COMMAND[static_cast<std::size_t>(j - 1)];
    if (on_command(d, k, row, column)) return j;
  }
  return 0;
}

}  // namespace

// Only translates a cell and changes nothing. kElementHit + k names an element of the current
// group, kGestureHit + key stands for a key pressed on the focused element, kGroupHit + number
// leads to another group, and 0 means nothing was hit.
int32_t dialog_pointer_code(const Dialog& d, int row, int column) {
  int t = group_at(d, row, column);
  int i = 1;
  if (t == 0) {
    i = command_at(d, row, column);
    if (i == 0) return 0;
    // A command found outside the group boxes is taken to belong to the last group, so the command
    // row has to come last in A_TABLE.
    t = d.P_MAX_TABL;
  }
  // Group 3 with item 2 gives kGroupHit + 32. The item has one decimal digit, so it must stay
  // below 10. For a hit inside a group's box it is 1, whatever element lies there.
  if (t != d.P_NOW_TABL) return kGroupHit + t * 10 + i;

  switch (d.A_TABLE[static_cast<std::size_t>(t - 1)].kind) {
    case kOptionGroup:
      for (int k = d.P_MIN_OPTI; k <= d.P_MAX_OPTI; ++k) {
        const Option& o = d.A_OPTION[static_cast<std::size_t>(k - 1)];
        if (row == o.row && in_columns(column, o.column, o.column + static_cast<int>(o.label.size()))) {
          return kElementHit + k;
        }
      }
      return 0;
    case kSwitchGroup:
      for (int k = d.P_MIN_SWIT; k <= d.P_MAX_SWIT; ++k) {
        const Switch& s = d.A_SWITCH[static_cast<std::size_t>(k - 1)];
        if (row == s.row && in_columns(column, s.column, s.column + static_cast<int>(s.label.size()))) {
          // The first hit on a switch only moves the focus to it; a hit on the focused one acts as
          // the space bar.
          return k == d.P_NOW_SWIT ? kGestureHit + key::kSpace : kElementHit + k;
        }
      }
      return 0;
    case kSliderGroup:
      for (int k = d.P_MIN_ADJU; k <= d.P_MAX_ADJU; ++k) {
        const Slider& a = d.A_ADJUST[static_cast<std::size_t>(k - 1)];
        if (row != a.row || !in_columns(column, a.column, a.right_edge)) continue;
        // Elsewhere on an unfocused slider, or on its step cells, the hit just moves the focus;
        // the step cells work only once it is focused.
        if (k != d.P_NOW_ADJU) return kElementHit + k;
        if (column == a.left_edge + 1) return kGestureHit + key::kLeft;
        if (column == a.right_edge - 1) return kGestureHit + key::kRight;
        return 0;
      }
      return 0;
    case kCommandRow: return kElementHit + i;
    default: return 0;
  }
}

}  // namespace panel

using panel::Dialog;
namespace key = console::key;

namespace panel {

// The loop ends only on kEsc, so that is the result whether the user pressed Esc or chose a
// closing command.
int32_t DIALOGBOX(panel::Context& c, Dialog& d, bool first, errors::Caller caller) {
  ACTIVE_ROUTINE("DIALOGBOX", caller);
  d.P_MIN_TABL = 1;
  d.P_NOW_TABL = d.P_OLD_TABL = 1;
  int item = 1;
  // A button still held from before the dialog opened must not count as a press; USER_SELEC arms
  // the pointer once it has seen all buttons up.
  d.pointer_armed = false;

  OPEN_HOME(c, d.P_HOME_R1, d.P_HOME_C1, d.P_HOME_R2, d.P_HOME_C2, d.P_HOME_TIT, first);
  if (d.P_SAY_TEXT) SAY_TEXT(c, d, first);
  for (int t = d.P_MIN_TABL; t <= d.P_MAX_TABL; ++t) {
    // Later openings of the same description find its positions already absolute.
    if (first) panel::make_positions_absolute(c, d, panel::element(c, d.A_TABLE, t, "A_TABLE"));
    panel::draw_group(c, d, t);
  }
  SAY_TABLE(c, d, d.P_NOW_TABL, true);

  int32_t r = 0;
  for (;;) {
    switch (panel::element(c, d.A_TABLE, d.P_NOW_TABL, "A_TABLE").kind) {
      case panel::kOptionGroup: r = OPTIONS(c, d, item); break;
      case panel::kSwitchGroup: r = SWITCHS(c, d, item); break;
      case panel::kSliderGroup: r = ADJUSTMENT(c, d, item); break;
      default: r = COMMANDS(c, d, item); break;
    }
    // Undoes the packing of dialog_pointer_code: 32 gives item 2 and group 3. COMMANDS is the one
    // loop that uses the item.
    if (r > panel::kGroupHit) {
      const int32_t hit = r - panel::kGroupHit;
      item = static_cast<int>(hit % 10);
      d.P_NOW_TABL = static_cast<int16_t>(hit / 10);
    } else if (r == key::kShiftTab) {
      d.P_NOW_TABL = static_cast<int16_t>(panel::wrapped(d.P_NOW_TABL - 1, d.P_MIN_TABL, d.P_MAX_TABL));
      item = 1;
    } else if (r == key::kTab) {
      d.P_NOW_TABL = static_cast<int16_t>(panel::wrapped(d.P_NOW_TABL + 1, d.P_MIN_TABL, d.P_MAX_TABL));
      item = 1;
    } else if (r == key::kEsc) {
      break;
    }
    // P_OLD_TABL is the group now marked on the screen, so nothing is redrawn when Tab wraps back
    // to the same group.
    if (d.P_NOW_TABL != d.P_OLD_TABL) {
      SAY_TABLE(c, d, d.P_OLD_TABL, false);
      SAY_TABLE(c, d, d.P_NOW_TABL, true);
      d.P_OLD_TABL = d.P_NOW_TABL;
    }
  }
  CLOSE_HOME(c);
  return r;
}

int32_t USER_SELEC(panel::Context& c, Dialog& d, int kind, errors::Caller caller) {
  ACTIVE_ROUTINE("USER_SELEC", caller);
  panel::State& s = c.s;
  for (;;) {
    const int k = console::key_now(c.m);
    if (k != key::kNone) {
      // The command row gets only the keys that move or leave; Enter is carried out here and other
      // keys are dropped. The other groups get every key and sort them out themselves.
      if (kind != panel::kCommandRow || k == key::kTab || k == key::kShiftTab || k == key::kEsc ||
          k == key::kLeft || k == key::kRight) {
        return k;
      }
      if (k != key::kEnter) continue;
      KEY_COMMAN(c, d, d.P_NOW_COMM);
      const int32_t code = panel::take_command(c, d, d.P_NOW_COMM);
      SAY_COMMAN(c, d, d.P_NOW_COMM, true);
      if (code == key::kEsc) return code;
      continue;
    }

    MOUSE_INPU(c);
    if (s.pointer.P_PAD_BB == 0) d.pointer_armed = true;
    if (s.pointer.P_PAD_BB != panel::kLeftButtonAlone || !d.pointer_armed) continue;
    const int32_t code = panel::dialog_pointer_code(d, s.pointer.P_PAD_RR, s.pointer.P_PAD_CC);
    if (code == 0) continue;
    // Past this line the code can only be kElementHit + i for a command, since the command row
    // yields no gestures.
    if (code > panel::kGroupHit || panel::element(c, d.A_TABLE, d.P_NOW_TABL, "A_TABLE").kind != panel::kCommandRow) return code;

    const int i = static_cast<int>(code - panel::kElementHit);
    if (i != d.P_NOW_COMM) {
      SAY_COMMAN(c, d, d.P_NOW_COMM, false);
      d.P_NOW_COMM = static_cast<int16_t>(i);
    }
    // When the pointer slides off, nothing runs and polling goes on; sliding back with the left
    // button still held presses the command again. A code that leaves the dialog open is returned
    // too, unlike after Enter.
    if (RUN_COMMAN(c, d, i)) return panel::take_command(c, d, i);
  }
}

// Follows the pointer while a button is down: false as soon as a poll finds it off the command,
// true once the buttons are up. The caller runs the command's hook, not this routine.
bool RUN_COMMAN(panel::Context& c, Dialog& d, int i, errors::Caller caller) {
  ACTIVE_ROUTINE("RUN_COMMAN", caller);
  panel::State& s = c.s;
  const panel::Command& k = panel::element(c, d.A_COMMAND, i, "A_COMMAND");
  KEY_COMMAN(c, d, i);
  bool released_on_it = false;
  for (;;) {
    MOUSE_INPU(c);
    if (s.pointer.P_PAD_BB == 0) {
      released_on_it = true;
      break;
    }
    if (!panel::on_command(d, k, s.pointer.P_PAD_RR, s.pointer.P_PAD_CC)) break;
  }
  SAY_COMMAN(c, d, i, true);
  return released_on_it;
}

int32_t OPTIONS(panel::Context& c, Dialog& d, int, errors::Caller caller) {
  ACTIVE_ROUTINE("OPTIONS", caller);
  // Focus and choice are one here, so coming back to the group starts at the option in use.
  d.P_NOW_OPTI = d.P_OLD_OPTI = d.P_USE_OPTI;
  SAY_OPTION(c, d, d.P_NOW_OPTI, true);
  for (;;) {
    const int32_t r = USER_SELEC(c, d, panel::kOptionGroup);
    if (panel::ends_group_loop(r)) {
      SAY_OPTION(c, d, d.P_NOW_OPTI, false);
      return r;
    }
    int focus = d.P_NOW_OPTI;
    if (r > panel::kElementHit && r <= panel::kElementHit + d.P_MAX_OPTI && r < panel::kGestureHit) {
      focus = static_cast<int>(r - panel::kElementHit);
    } else if (r == key::kUp) {
      focus = panel::wrapped(focus - 1, d.P_MIN_OPTI, d.P_MAX_OPTI);
    } else if (r == key::kDown) {
      focus = panel::wrapped(focus + 1, d.P_MIN_OPTI, d.P_MAX_OPTI);
    }
    // Hitting the option already chosen ends here, so the hook runs only on a real change.
    // P_USE_OPTI is set before the hook, which therefore sees the new choice.
    if (focus == d.P_NOW_OPTI) continue;
    d.P_OLD_OPTI = d.P_NOW_OPTI;
    d.P_NOW_OPTI = static_cast<int16_t>(focus);
    d.P_USE_OPTI = d.P_NOW_OPTI;
    SAY_OPTION(c, d, d.P_OLD_OPTI, false);
    SAY_OPTION(c, d, d.P_NOW_OPTI, true);
    panel::run_hook(c, d, d.P_RUN_OPTI);
  }
}

int32_t SWITCHS(panel::Context& c, Dialog& d, int, errors::Caller caller) {
  ACTIVE_ROUTINE("SWITCHS", caller);
  d.P_NOW_SWIT = d.P_OLD_SWIT = d.P_MIN_SWIT;
  SAY_SWITCH(c, d, d.P_NOW_SWIT, true);
  for (;;) {
    int32_t r = USER_SELEC(c, d, panel::kSwitchGroup);
    if (panel::ends_group_loop(r)) {
      SAY_SWITCH(c, d, d.P_NOW_SWIT, false);
      return r;
    }
    const bool gesture = r > panel::kGestureHit && r < panel::kGroupHit;
    // What remains is the key the gesture stands for, so pointer and keyboard share the branches
    // below; `gesture` is kept for the wait at the end.
    if (gesture) r -= panel::kGestureHit;
    if (r > panel::kElementHit && r <= panel::kElementHit + d.P_MAX_SWIT) {
      const int focus = static_cast<int>(r - panel::kElementHit);
      if (focus != d.P_NOW_SWIT) panel::move_focus(c, d, d.P_NOW_SWIT, d.P_OLD_SWIT, focus, SAY_SWITCH);
    } else if (r == key::kSpace) {
      panel::Switch& sw = panel::element(c, d.A_SWITCH, d.P_NOW_SWIT, "A_SWITCH");
      sw.state = static_cast<int16_t>((sw.state + 1) % 2);
      SAY_SWITCH(c, d, d.P_NOW_SWIT, true);
      panel::run_hook(c, d, d.P_RUN_SWIT);
    } else if (r == key::kUp || r == key::kDown) {
      panel::move_focus(c, d, d.P_NOW_SWIT, d.P_OLD_SWIT,
                        panel::stepped(d.P_NOW_SWIT, r == key::kUp, d.P_MIN_SWIT, d.P_MAX_SWIT), SAY_SWITCH);
    }
    // Comes after the hook has run. A focus move by pointer does not wait, so a button still held
    // on the newly focused switch arrives as a gesture at the next poll and toggles it.
    if (gesture) panel::wait_for_release(c);
  }
}

int32_t ADJUSTMENT(panel::Context& c, Dialog& d, int, errors::Caller caller) {
  ACTIVE_ROUTINE("ADJUSTMENT", caller);
  d.P_NOW_ADJU = d.P_OLD_ADJU = d.P_MIN_ADJU;
  SAY_ADJUST(c, d, d.P_NOW_ADJU, true);
  for (;;) {
    int32_t r = USER_SELEC(c, d, panel::kSliderGroup);
    if (panel::ends_group_loop(r)) {
      SAY_ADJUST(c, d, d.P_NOW_ADJU, false);
      return r;
    }
    const bool gesture = r > panel::kGestureHit && r < panel::kGroupHit;
    if (gesture) r -= panel::kGestureHit;
    if (r > panel::kElementHit && r <= panel::kElementHit + d.P_MAX_ADJU) {
      const int focus = static_cast<int>(r - panel::kElementHit);
      if (focus != d.P_NOW_ADJU) panel::move_focus(c, d, d.P_NOW_ADJU, d.P_OLD_ADJU, focus, SAY_ADJUST);
    } else if (r == key::kUp || r == key::kDown) {
      panel::move_focus(c, d, d.P_NOW_ADJU, d.P_OLD_ADJU,
                        panel::stepped(d.P_NOW_ADJU, r == key::kUp, d.P_MIN_ADJU, d.P_MAX_ADJU), SAY_ADJUST);
    } else if (r == key::kLeft || r == key::kRight) {
      panel::Slider& a = panel::element(c, d.A_ADJUST, d.P_NOW_ADJU, "A_ADJUST");
      // At a limit the value stays as it was, and then neither the redraw nor the hook happens:
      // with maximum 10, Right on 9 gives 10, and another Right does nothing.
      const int16_t before = a.value;
      if (r == key::kLeft && a.value > a.minimum) {
        --a.value;
      } else if (r == key::kRight && a.value < a.maximum) {
        ++a.value;
      }
      if (a.value != before) {
        // The sliders are handled together only in this one job, when the dialog allows it and its
        // first switch is on. Testing P_MAX_SWIT first keeps a dialog without switches from
        // consulting A_SWITCH.
        const bool linked = c.s.P_NOW_JOB == panel::kMenuMouseSpeed && d.P_ALL_ADJU && d.P_MAX_SWIT >= 1 &&
                            d.A_SWITCH[0].state == 1;
        if (linked) {
          ALL_SCALE(c, d, d.P_NOW_ADJU);
        } else {
          SAY_SCALE(c, d, d.P_NOW_ADJU);
        }
        panel::run_hook(c, d, d.P_RUN_ADJU);
      }
    }
    if (gesture) panel::wait_for_release(c);
  }
}

int32_t COMMANDS(panel::Context& c, Dialog& d, int i, errors::Caller caller) {
  ACTIVE_ROUTINE("COMMANDS", caller);
  // The item comes from a pointer hit, or is 1 after a Tab; wrapping brings a number outside the
  // row to a valid command.
  d.P_NOW_COMM = d.P_OLD_COMM = static_cast<int16_t>(panel::wrapped(i, d.P_MIN_COMM, d.P_MAX_COMM));
  SAY_COMMAN(c, d, d.P_NOW_COMM, true);
  for (;;) {
    int32_t r = USER_SELEC(c, d, panel::kCommandRow);
    // Tab walks along the commands before it leaves the row: with three commands and focus on 2 it
    // acts as Right, and on 3 it goes back to DIALOGBOX. This must precede the test below, which
    // would leave at once.
    if (r == key::kTab && d.P_NOW_COMM < d.P_MAX_COMM) r = key::kRight;
    if (r == key::kShiftTab && d.P_NOW_COMM > d.P_MIN_COMM) r = key::kLeft;
    if (panel::ends_group_loop(r)) {
      SAY_COMMAN(c, d, d.P_NOW_COMM, false);
      return r;
    }
    // Codes of commands that keep the dialog open arrive here after a pointer release; their hook
    // has already run, so they are passed over.
    if (r != key::kLeft && r != key::kRight) continue;
    panel::move_focus(c, d, d.P_NOW_COMM, d.P_OLD_COMM,
                      panel::stepped(d.P_NOW_COMM, r == key::kLeft, d.P_MIN_COMM, d.P_MAX_COMM), SAY_COMMAN);
  }
}

}  // namespace panel
