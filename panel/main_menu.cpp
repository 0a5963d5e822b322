/*
 * Runs the main menu as a loop around P_NOW_JOB, the 1-based number of the current entry. Each
 * round highlights that entry, waits for a key or a pointer press, draws it plain and then moves
 * the choice or opens a page. A press released on an entry is turned into Enter, so keys and
 * pointer share one way into open_entry.
 */
#include "panel/main_menu.h"

#include "console/key_input.h"
#include "device/pointer.h"
#include "device/tones.h"
#include "dialog/pointer_poll.h"
#include "menu_screen/main_screen.h"
#include "panel/calibration_page.h"
#include "panel/setting_pages.h"

namespace panel {
namespace {

constexpr int kLeftButtonAlone = 1;

// The values are 1-based places in A_MENU, so their order has to follow the menu table.
enum Entry : int {
  kSerialPort = 1,
  kVirtualButton,
  kFeedbackSound,
  kCursorSupport,
  kMouseSpeed,
  kAcceleration,
  kCalibration,
  kBlankButton,
  kSaveAndExit,
};

// Waits for a key, or for a pointer press that opens an entry (which then
// counts as Enter on it).
int wait_for_choice(Context& c) {
  State& s = c.s;
  for (;;) {
    const int key = console::key_now(c.m);
    if (key != console::key::kNone) return key;
    MOUSE_INPU(c);
    if (s.pointer.P_PAD_BB != kLeftButtonAlone) continue;
    const int hit = menu_entry_at(s, s.pointer.P_PAD_RR, s.pointer.P_PAD_CC);
    if (hit == 0) continue;
    if (!menu_entry(s, hit).selectable) {
      device::BEEP_KEY(c.m);
      device::TOUCH_ZERO(c.m);
      continue;
    }
    // The old entry is drawn plain before P_NOW_JOB changes, since its number is lost afterwards.
    if (hit != s.P_NOW_JOB) SAY_MENU(c, s.P_NOW_JOB, false);
    s.P_NOW_JOB = static_cast<int16_t>(hit);
    // If the pointer leaves the entry before the release, the wait goes on with that entry current
    // and highlighted.
    if (SAY_DOIT(c, hit)) return console::key::kEnter;
  }
}

// Opens the page of the current entry; false when the entry ends the menu.
bool open_entry(Context& c) {
  switch (c.s.P_NOW_JOB) {
    case kVirtualButton: VIRTUAL_BU(c); break;
    case kFeedbackSound: FEEDBACK_S(c); break;
    case kCursorSupport: CURSOR_SUP(c); break;
    case kMouseSpeed: MOUSE_SPEE(c); break;
    case kAcceleration: ACCELERATI(c); break;
    case kCalibration: CALIBRATIO(c); break;
    case kSaveAndExit: return false;
    default: break;  // the serial port and the blank button open nothing
  }
  return true;
}

}  // namespace

int next_selectable_entry(const State& s, int now, int direction) {
  const int count = static_cast<int>(s.A_MENU.size());
  int entry = now;
  for (int step = 0; step < count; ++step) {
    entry += direction;
    // With a range of 1 to 9, a step down from 1 gives 0 and becomes 9, and a step up from 9 gives
    // 10 and becomes 1. The step count bounds the search when nothing is selectable.
    if (entry < s.P_MIN_JOB) entry = s.P_MAX_JOB;
    if (entry > s.P_MAX_JOB) entry = s.P_MIN_JOB;
    if (menu_entry(s, entry).selectable) return entry;
  }
  return now;  // nothing selectable: stay
}

int menu_entry_at(const State& s, int row, int column) {
  for (int entry = 1; entry <= static_cast<int>(s.A_MENU.size()); ++entry)
    if (menu_entry(s, entry).holds(row, column)) return entry;
  return 0;
}

void run_main_menu(Context& c) {
  State& s = c.s;
  for (;;) {
    SAY_MENU(c, s.P_NOW_JOB, true);
    const int key = wait_for_choice(c);
    // A pointer press may have moved P_NOW_JOB during the wait, so this can be another entry than
    // the one highlighted above.
    SAY_MENU(c, s.P_NOW_JOB, false);
    switch (key) {
      case console::key::kEsc: return;
      case console::key::kUp:
      case console::key::kLeft:
      case console::key::kShiftTab: s.P_NOW_JOB = static_cast<int16_t>(next_selectable_entry(s, s.P_NOW_JOB, -1)); break;
      case console::key::kDown:
      case console::key::kRight:
      case console::key::kTab: s.P_NOW_JOB = static_cast<int16_t>(next_selectable_entry(s, s.P_NOW_JOB, +1)); break;
      case console::key::kEnter:
        if (!open_entry(c)) return;
        break;
      default: device::BEEP_KEY(c.m); break;
    }
  }
}

}  // namespace panel
