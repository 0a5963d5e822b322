#include "panel/setting_pages.h"

#include <new>
#include <span>
#include <string_view>

#include "console/text_layout.h"
#include "device/touch_driver.h"
#include "dialog/dialog_input.h"
#include "menu_screen/menu_values.h"
#include "menu_screen/value_names.h"

namespace panel {
namespace {

constexpr int16_t kPageBackground = 1;

// Setting commands of the driver.
constexpr int kSetVirtualButton = 1, kSetFeedback = 2, kSetCursorSupport = 4, kSetMouseSpeed = 5,
              kSetAcceleration = 6;

// The limits are in speed steps of 5 percent, so the sliders run from 5% to 100%.
constexpr int kMinSpeed = 1, kMaxSpeed = 20;

// Describes what differs between the pages that offer a single list of options. The fields are
// filled by position in the page functions below, so their order must not change without changing
// those calls.
struct OptionPage {
  int16_t top, left, bottom, right;  // window
  int16_t group_top, group_bottom;   // option group frame rows
  int16_t command_row, command_column;
  std::span<const std::string_view> names;
  DialogHook apply;
};

// Returns the shared dialog in the state with its default values, titled after the menu entry that
// opened it. Every page must start here, or groups and options of the page shown before would
// remain. The reference is to that one object, so two pages cannot be described at the same time.
Dialog& fresh_dialog(Context& c) {
  Dialog& d = c.s.dialog;
  // Reset in place: a temporary description would take kilobytes of the
  // DOS program's stack.
  ::new (static_cast<void*>(&d)) Dialog();
  const MenuEntry& opener = current_entry(c.s);
  d.P_HOME_TIT = opener.label;
  d.P_HOME_COL = kPageBackground;
  return d;
}

// Fills in the same three commands for every page. The array counts from 0 while P_MIN_COMM and
// P_MAX_COMM count from 1, so the limits become 1 and 3 for array places 0 to 2.
void add_commands(Dialog& d, int16_t row, int16_t column, int16_t width, int16_t gap, DialogHook apply) {
  const struct {
    std::string_view label;
    int16_t code;
  } commands[] = {{"Cancel", 27}, {"OK", 13}, {"Apply", 32}};
  int j = 0;
  for (const auto& k : commands) d.A_COMMAND[static_cast<std::size_t>(j++)] = Command{0, 0, k.label, k.code};
  d.P_MIN_COMM = 1;
  d.P_MAX_COMM = static_cast<int16_t>(j);
  d.P_ROW_COMM = row;
  d.P_COL_COMM = column;
  d.P_LEN_COMM = width;
  d.P_GAP_COMM = gap;
  d.P_RUN_COMM = apply;
}

// A chosen option that is no position of the list (a byte the driver
// should never report) marks nothing; it is sent only if the user picks one.
int16_t starting_option(int value, std::size_t count) {
  // The 0 returned for an unknown value lies below P_MIN_OPTI, which is 1, and apply_option
  // therefore sends nothing until an option is chosen.
  return value >= 1 && static_cast<std::size_t>(value) <= count ? static_cast<int16_t>(value) : 0;
}

// Lays out a page with one option group and the command row, then runs it. `current` is the
// setting's value, which is also the option's position in the list counted from 1.
void run_option_page(Context& c, const OptionPage& page, int current) {
  Dialog& d = fresh_dialog(c);
  d.P_HOME_R1 = page.top;
  d.P_HOME_C1 = page.left;
  d.P_HOME_R2 = page.bottom;
  d.P_HOME_C2 = page.right;

  d.P_RR1_OPTI = page.group_top;
  d.P_CC1_OPTI = static_cast<int16_t>(page.left + 3);
  d.P_RR2_OPTI = page.group_bottom;
  d.P_CC2_OPTI = static_cast<int16_t>(page.right - 3);
  int16_t n = 0;
  for (std::string_view name : page.names) {
    Option& o = d.A_OPTION[static_cast<std::size_t>(n)];
    ++n;
    // The counter has already been raised, so the options stand on every second row: 2, 4, 6 and
    // so on.
    o.row = static_cast<int16_t>(2 * n);
    o.column = 3;
    o.label.assign(" ").append(name).append(' ');
  }
  d.P_MIN_OPTI = 1;
  d.P_MAX_OPTI = n;
  d.P_USE_OPTI = starting_option(current, page.names.size());

  d.A_TABLE[0] = Group{kOptionGroup, " Options ", d.P_RR1_OPTI, d.P_CC1_OPTI, d.P_RR2_OPTI, d.P_CC2_OPTI};
  d.A_TABLE[1] = Group{kCommandRow, {}, -1, -1, -1, -1};
  d.P_MAX_TABL = 2;
  add_commands(d, page.command_row, page.command_column, 8, 3, page.apply);
  DIALOGBOX(c, d, true);
}

// A speed outside the sliders' range is shown at the nearer end.
int16_t slider_speed(int value) {
  // A value of 0 gives 1 and a value of 30 gives 20; values from 1 to 20 pass unchanged.
  return static_cast<int16_t>(value < kMinSpeed ? kMinSpeed : value > kMaxSpeed ? kMaxSpeed : value);
}

// The option the user chose becomes the setting; with none marked there is
// nothing to send.
void apply_option(Context& c, const Dialog& d, int16_t& setting, int code) {
  if (d.P_USE_OPTI < d.P_MIN_OPTI || d.P_USE_OPTI > d.P_MAX_OPTI) return;
  setting = d.P_USE_OPTI;
  device::QM4471_SET(c.m, code, setting, 0, 0, 0);
  SET_MENU_O(c, c.s.P_NOW_JOB);
}

}  // namespace

// Four columns hold the longest text, "100%" for speed 20; speed 7 gives "35%".
console::FixedText<16> speed_percent(int value) {
  console::FixedText<8> text;
  text.append_number(value * 5).append('%');
  return console::FixedText<16>(console::centred(text, 4));
}

}  // namespace panel

using panel::OptionPage;

namespace panel {

void VIRTUAL_BU(panel::Context& c, errors::Caller caller) {
  ACTIVE_ROUTINE("VIRTUAL_BU", caller);
  // The numbers are window rows 3 to 21 and columns 22 to 60, group frame rows 6 to 16, and the
  // commands at row 18, column 26. The frame's columns follow from the window, here 25 to 57.
  panel::run_option_page(c, OptionPage{3, 22, 21, 60, 6, 16, 18, 26, panel::A_VIRTUALB, DO_VIRTUAL}, c.s.P_VIRTUALB);
}

void FEEDBACK_S(panel::Context& c, errors::Caller caller) {
  ACTIVE_ROUTINE("FEEDBACK_S", caller);
  panel::run_option_page(c, OptionPage{3, 18, 21, 58, 6, 16, 18, 23, panel::A_FEEDBACK, DO_FEEDBAC}, c.s.P_FEEDBACK);
}

void CURSOR_SUP(panel::Context& c, errors::Caller caller) {
  ACTIVE_ROUTINE("CURSOR_SUP", caller);
  panel::run_option_page(c, OptionPage{3, 20, 17, 58, 5, 13, 15, 24, panel::A_CURSORSU, DO_CURSOR_}, c.s.P_CURSORSU);
}

void ACCELERATI(panel::Context& c, errors::Caller caller) {
  ACTIVE_ROUTINE("ACCELERATI", caller);
  panel::run_option_page(c, OptionPage{3, 22, 21, 60, 6, 16, 18, 26, panel::A_ACCELERA, DO_ACCELER}, c.s.P_ACCELERA);
}

// Builds its dialog by hand because it has a switch and two sliders instead of an option list.
// DO_MOUSE_S reads them back by position, so switch 0 must stay the coupling of both speeds,
// slider 0 the horizontal speed and slider 1 the vertical one.
void MOUSE_SPEE(panel::Context& c, errors::Caller caller) {
  ACTIVE_ROUTINE("MOUSE_SPEE", caller);
  panel::State& s = c.s;
  panel::Dialog& d = panel::fresh_dialog(c);
  d.P_HOME_R1 = 3;
  d.P_HOME_C1 = 14;
  d.P_HOME_R2 = 21;
  d.P_HOME_C2 = 63;

  d.P_RR1_SWIT = 5, d.P_CC1_SWIT = 17, d.P_RR2_SWIT = 7, d.P_CC2_SWIT = 60;
  d.A_SWITCH[0] = panel::Switch{1, 3, " Adjust Both Horizontal & Vertical ", static_cast<int16_t>(s.P_BOTH_SPE ? 1 : 0)};
  d.P_MIN_SWIT = 1;
  d.P_MAX_SWIT = 1;

  d.P_RR1_ADJU = 8, d.P_CC1_ADJU = 17, d.P_RR2_ADJU = 17, d.P_CC2_ADJU = 60;
  d.P_LEN_ADJU = 12;
  d.P_ALL_ADJU = true;
  d.A_ADJUST[0] = panel::Slider{3, 2, " Horizontal ", panel::slider_speed(s.P_MOUSEHSP), panel::kMinSpeed, panel::kMaxSpeed, 0, 0,
                                "Slow", "Fast", panel::speed_percent, 0, 1};
  d.A_ADJUST[1] = panel::Slider{7, 2, " Vertical   ", panel::slider_speed(s.P_MOUSEVSP), panel::kMinSpeed, panel::kMaxSpeed, 0, 0,
                                "Slow", "Fast", panel::speed_percent, 0, 1};
  d.P_MIN_ADJU = 1;
  d.P_MAX_ADJU = 2;

  d.A_TABLE[0] = panel::Group{panel::kSwitchGroup, " Switchs ", d.P_RR1_SWIT, d.P_CC1_SWIT, d.P_RR2_SWIT, d.P_CC2_SWIT};
  d.A_TABLE[1] = panel::Group{panel::kSliderGroup, " Adjustment ", d.P_RR1_ADJU, d.P_CC1_ADJU, d.P_RR2_ADJU, d.P_CC2_ADJU};
  d.A_TABLE[2] = panel::Group{panel::kCommandRow, {}, -1, -1, -1, -1};
  d.P_MAX_TABL = 3;
  panel::add_commands(d, 19, 19, 10, 5, DO_MOUSE_S);
  DIALOGBOX(c, d, true);
}

// Each hook pairs a setting variable with the driver command that carries it; the two must belong
// to the same setting.
void DO_VIRTUAL(panel::Context& c, panel::Dialog& d) { panel::apply_option(c, d, c.s.P_VIRTUALB, panel::kSetVirtualButton); }
void DO_FEEDBAC(panel::Context& c, panel::Dialog& d) { panel::apply_option(c, d, c.s.P_FEEDBACK, panel::kSetFeedback); }
void DO_CURSOR_(panel::Context& c, panel::Dialog& d) { panel::apply_option(c, d, c.s.P_CURSORSU, panel::kSetCursorSupport); }
void DO_ACCELER(panel::Context& c, panel::Dialog& d) { panel::apply_option(c, d, c.s.P_ACCELERA, panel::kSetAcceleration); }

void DO_MOUSE_S(panel::Context& c, panel::Dialog& d) {
  panel::State& s = c.s;
  s.P_BOTH_SPE = d.A_SWITCH[0].state == 1;
  // A slider left where a speed outside its range put it keeps that speed
  // as the driver gave it; for every other the slider's value is the speed.
  if (d.A_ADJUST[0].value != panel::slider_speed(s.P_MOUSEHSP)) s.P_MOUSEHSP = d.A_ADJUST[0].value;
  if (d.A_ADJUST[1].value != panel::slider_speed(s.P_MOUSEVSP)) s.P_MOUSEVSP = d.A_ADJUST[1].value;
  device::QM4471_SET(c.m, panel::kSetMouseSpeed, s.P_MOUSEHSP * 256 + s.P_MOUSEVSP, 0, 0, 0);
  SET_MENU_O(c, s.P_NOW_JOB);
}

}  // namespace panel
