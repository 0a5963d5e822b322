// What PADCONF.EXE hands to PADCALIB.EXE, the program that runs the
// calibration screens (the cell screens of the standard VGA modes and of
// the VESA text modes, the pixel screen of the VESA graphics modes) in a
// code segment of its own, and what PADCALIB.EXE answers with.
//
// PADCONF starts it with DOS EXEC and the far address of a CalibrationHandoff
// record in its data segment as the command tail, "SSSS:OOOO" in hex. The
// record holds the far address of PADCONF's panel::State, which PADCALIB
// copies in and back, and what both must agree on to share it: the State's
// size and a fingerprint of its layout (state_layout()), the same only for
// programs of one build.
//
// PADCALIB marks the record as soon as it finds it (run_mark): a program in
// its place that ends without a word, with whatever status, leaves no mark,
// and PADCONF takes that as a screen that did not run.
//
// The exit status says how the run went. Statuses that no other end of the
// programs uses tell a run that came back from one that ended the program
// (the fatal error path, 254): PADCONF then ends too, with the same status.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "pc/machine.h"
#include "state/state.h"

namespace dos {

// Found in the folder PADCONF.EXE was started from.
inline constexpr std::string_view kCalibrationProgram = "PADCALIB.EXE";

// The screen ran (its routine returned true), could not run (false), or
// the program refused the hand-over (started by hand, or from another
// build).
inline constexpr uint8_t kScreenRan = 200;
inline constexpr uint8_t kScreenNotRun = 201;
inline constexpr uint8_t kHandoffRefused = 202;

// The first bytes of a hand-over record: a command tail typed by hand does
// not find them at its address. A new tag for every change of the record.
inline constexpr std::array<char, 4> kHandoffTag{'C', 'L', 'H', '2'};
// What PADCALIB writes into the record's run_mark when it has found it.
inline constexpr std::array<char, 4> kRunMark{'R', 'A', 'N', '!'};

// Which screen to run: CALIB_VGA, CALIB_16 or CALIB_256.
enum class Screen : uint8_t { kStandardVga = 1, kVesaText = 2, kPixel = 3 };

struct CalibrationHandoff {
  std::array<char, 4> tag = kHandoffTag;
  uint16_t state_bytes = 0;
  uint16_t layout = 0;
  pc::FarPtr state;
  Screen screen = Screen::kPixel;
  // For the pixel screen, the colour depth of the mode that is set ("016",
  // "256", "32K", "64K", "16M"), 0-padded.
  std::array<char, 4> depth{};
  // The innermost frame of PADCONF's routine chain, an offset in the State's
  // segment (where PADCONF keeps its stack): the fatal error path prints
  // the whole chain, across both programs.
  uint16_t chain = 0;
  // PADCONF's resident block (null: none), lent for the run, so that a font
  // installed from it stays where the BIOS goes on reading it.
  pc::FarPtr resident;
  // Blank when PADCONF starts the program; kRunMark once PADCALIB has read
  // the record.
  std::array<char, 4> run_mark{};
};

// "SSSS:OOOO" (4 hex digits each, either case, blanks around it dropped);
// nothing when the tail is anything else.
std::optional<pc::FarPtr> read_far_address(std::string_view tail);

// Whether `depth` is one CALIB_256 is called with.
bool known_depth(std::string_view depth);
// Whether the record asks for a screen there is: a cell screen, or the
// pixel screen at a known depth.
bool known_screen(Screen screen, std::string_view depth);

// A fingerprint of the State's layout: the offsets of its parts and of every
// field that holds a near pointer, the sizes of the records in its tables.
// Two builds whose States differ give different words (as far as 16 bits
// tell), so the programs of two builds refuse to share one.
constexpr uint16_t state_layout() {
  using panel::Dialog;
  using panel::State;
  constexpr std::size_t parts[] = {
      sizeof(State), offsetof(State, graphics), offsetof(State, error_system), offsetof(State, P_OEM_NAME),
      offsetof(State, P_INF_DATA), offsetof(State, P_SERIALPO), offsetof(State, P_CALIBMOD),
      offsetof(State, P_DO_CALIB), offsetof(State, P_SS_DATA), offsetof(State, dialog), offsetof(State, P_PAD_STAT),
      offsetof(State, P_DAC16_ID), offsetof(State, A_CALIBRAT), offsetof(State, A_MENU), offsetof(State, P_NOW_JOB),
      sizeof(graphics::State), sizeof(errors::HandlerState), sizeof(panel::MenuEntry), sizeof(Dialog),
      offsetof(Dialog, P_HOME_TIT), offsetof(Dialog, A_TEXT), offsetof(Dialog, A_TABLE), offsetof(Dialog, A_OPTION),
      offsetof(Dialog, P_RUN_OPTI), offsetof(Dialog, A_SWITCH), offsetof(Dialog, P_RUN_SWIT),
      offsetof(Dialog, A_ADJUST), offsetof(Dialog, P_RUN_ADJU), offsetof(Dialog, A_COMMAND),
      offsetof(Dialog, P_RUN_COMM), offsetof(Dialog, pointer_armed), sizeof(panel::TextLine), sizeof(panel::Group),
      sizeof(panel::Option), sizeof(panel::Switch), sizeof(panel::Slider), sizeof(panel::Command),
      sizeof(std::string_view), sizeof(void*)};
  uint32_t h = 1;  // raised when a field changes its meaning in place
  for (std::size_t p : parts) h = (h * 31 + static_cast<uint32_t>(p)) & 0xFFFF;
  return static_cast<uint16_t>(h);
}

}  // namespace dos
