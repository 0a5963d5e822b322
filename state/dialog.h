// The description of one dialog window, filled in by the page that runs it:
// the window, its fixed text lines, its groups (option group, switch group,
// slider group, command row) and the elements of each kind, with the focus
// fields and the hooks the input loops run. Rows and columns are screen
// cells; element positions are relative to their group's origin until the
// first display makes them absolute.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "console/fixed_text.h"
#include "state/active_routine.h"

namespace panel {

struct Context;
struct Dialog;

// A page's action after an option change, a switch toggle, a slider step or
// a command; it reads the description and its result is not used.
using DialogHook = void (*)(Context& c, Dialog& d);

enum GroupKind : int16_t { kOptionGroup = 1, kSwitchGroup = 2, kSliderGroup = 3, kCommandRow = 4 };

struct TextLine {
  int16_t row = 0, column = 0;
  console::FixedText<80> text;
  uint8_t colour = 0;
};

struct Group {
  int16_t kind = kOptionGroup;
  std::string_view title;  // empty: no frame
  int16_t top = -1, left = -1, bottom = -1, right = -1;
};

struct Option {
  int16_t row = 0, column = 0;
  console::FixedText<32> label;
};

struct Switch {
  int16_t row = 0, column = 0;
  std::string_view label;
  int16_t state = 0;  // 0 off, 1 on
};

// The text a slider shows above its track for a value.
using SliderValueText = console::FixedText<16> (*)(int value);

struct Slider {
  int16_t row = 0, column = 0;  // of the label
  std::string_view label;
  int16_t value = 0, minimum = 0, maximum = 0;
  int16_t left_edge = 0, right_edge = 0;  // frame columns, set on the first display
  std::string_view low_caption, high_caption;
  SliderValueText value_text = nullptr;  // none: no value text
  int16_t layout = 0;                    // label left of the frame, value text above
  int16_t step = 1;                      // value units per track cell
};

struct Command {
  int16_t row = 0, column = 0;
  console::FixedText<24> label;
  int16_t code = 0;  // 27 closes, 13 runs the hook and closes, others run the hook
};

inline constexpr std::size_t kMaxTextLines = 8;
inline constexpr std::size_t kMaxGroups = 4;
inline constexpr std::size_t kMaxOptions = 43;  // the calibration page lists every video mode
inline constexpr std::size_t kMaxSwitches = 4;
inline constexpr std::size_t kMaxSliders = 4;
inline constexpr std::size_t kMaxCommands = 4;

// Input codes that travel between the dialog's loops: below kElementHit a key
// or command code; kElementHit + i the pointer chose element i of the focused
// group; kGestureHit + k a pointer gesture acting as key k on the focused
// element; kGroupHit + t * 10 + i the pointer hit group t, not the focused
// one (i: the command number on the command row, else 1).
inline constexpr int32_t kElementHit = 128000;
inline constexpr int32_t kGestureHit = 256000;
inline constexpr int32_t kGroupHit = 512000;

struct Dialog {
  // Out of line: the start values of every field are a long piece of code,
  // wanted once in the DOS program rather than at every page that starts a
  // description afresh.
  Dialog();

  // Window.
  int16_t P_HOME_R1 = 0, P_HOME_C1 = 0, P_HOME_R2 = 0, P_HOME_C2 = 0;
  std::string_view P_HOME_TIT;
  int16_t P_HOME_COL = 1;  // background index

  // Fixed text.
  std::array<TextLine, kMaxTextLines> A_TEXT{};
  int16_t P_RR1_TEXT = 0, P_CC1_TEXT = 0;
  int16_t P_MIN_TEXT = 1, P_MAX_TEXT = 0;
  bool P_SAY_TEXT = false;

  // Groups; the command row is the last.
  std::array<Group, kMaxGroups> A_TABLE{};
  int16_t P_MIN_TABL = 1, P_MAX_TABL = 0, P_NOW_TABL = 1, P_OLD_TABL = 1;

  // Options.
  std::array<Option, kMaxOptions> A_OPTION{};
  int16_t P_RR1_OPTI = 0, P_CC1_OPTI = 0, P_RR2_OPTI = 0, P_CC2_OPTI = 0;
  int16_t P_USE_OPTI = 1, P_MIN_OPTI = 1, P_MAX_OPTI = 0, P_NOW_OPTI = 1, P_OLD_OPTI = 1;
  DialogHook P_RUN_OPTI = nullptr;

  // Switches.
  std::array<Switch, kMaxSwitches> A_SWITCH{};
  int16_t P_RR1_SWIT = 0, P_CC1_SWIT = 0, P_RR2_SWIT = 0, P_CC2_SWIT = 0;
  int16_t P_MIN_SWIT = 1, P_MAX_SWIT = 0, P_NOW_SWIT = 1, P_OLD_SWIT = 1;
  DialogHook P_RUN_SWIT = nullptr;

  // Sliders.
  std::array<Slider, kMaxSliders> A_ADJUST{};
  int16_t P_RR1_ADJU = 0, P_CC1_ADJU = 0, P_RR2_ADJU = 0, P_CC2_ADJU = 0;
  int16_t P_LEN_ADJU = 0;
  int16_t P_MIN_ADJU = 1, P_MAX_ADJU = 0, P_NOW_ADJU = 1, P_OLD_ADJU = 1;
  DialogHook P_RUN_ADJU = nullptr;
  bool P_ALL_ADJU = false;

  // Commands.
  std::array<Command, kMaxCommands> A_COMMAND{};
  int16_t P_ROW_COMM = 0, P_COL_COMM = 0, P_LEN_COMM = 8, P_GAP_COMM = 3;
  int16_t P_MIN_COMM = 1, P_MAX_COMM = 0, P_NOW_COMM = 1, P_OLD_COMM = 1;
  DialogHook P_RUN_COMM = nullptr;

  // A press must start inside the dialog to act on it: a finger still down
  // from whatever opened the dialog clicks nothing until it has been lifted.
  bool pointer_armed = false;
};

}  // namespace panel
