// What PADCONF.EXE hands to PADCALIB.EXE, the program that runs the
// calibration screens (the cell screens of the standard VGA modes and of
// the VESA text modes, the pixel screen of the VESA graphics modes) in a
// code segment of its own, and what PADCALIB.EXE answers with.
//
// PADCONF starts it with DOS EXEC and the far address of a CalibrationHandoff
// record in its data segment as the command tail, "SSSS:OOOO" in hex. The
// record holds the screens' variables (calibration::Context) as plain data,
// with no near pointer in it: PADCALIB builds its context on its own copy
// and writes back the part the screens file. The tag says that the address
// holds a hand-over record at all, the layout word (handoff_layout()) that
// both programs come from one build; the tag, the layout word and the run
// mark keep their places in every build, so that a program of another
// build can still read the first two and mark the record.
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
#include <type_traits>

#include "console/fixed_text.h"
#include "graphics/context.h"
#include "pc/machine.h"
#include "state/calibration_records.h"
#include "state/menu_table.h"
#include "state/pointer_state.h"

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
// not find them at its address. The same in every build from this one on;
// the layout word tells the builds apart.
inline constexpr std::array<char, 4> kHandoffTag{'C', 'L', 'H', '3'};
// What PADCALIB writes into the record's run_mark when it has found it.
inline constexpr std::array<char, 4> kRunMark{'R', 'A', 'N', '!'};

// PADCALIB.EXE carries its layout word in its file as well, in a LayoutMark
// at the start of its data segment (the paragraph its MZ header gives as
// SS, as the start-up takes DS from SS): PADCONF reads it there before it
// sets a row's mode, so that a program of another build is refused while
// the text screen is still up (dos/calibration_program_check.h).
inline constexpr std::array<char, 6> kLayoutMarkTag{'L', 'A', 'Y', 'O', 'U', 'T'};
struct LayoutMark {
  std::array<char, 6> tag = kLayoutMarkTag;
  uint16_t layout = 0;
};
static_assert(sizeof(LayoutMark) == 8);

// Which screen to run: CALIB_VGA, CALIB_16 or CALIB_256.
enum class Screen : uint8_t { kStandardVga = 1, kVesaText = 2, kPixel = 3 };

// The calibration screens' variables, as calibration::Context names them.
struct ScreensData {
  graphics::State graphics;
  int16_t P_CALIBRAT = 0, P_PANELDIR = 0, P_CALIBMOD = 0;
  panel::PointerState pointer;
  panel::CalibrationTable A_CALIBRAT{};
  // The main screen a refused direction's message is shown over: the title
  // line, the colour registers of the panel's palette and the entries'
  // value texts (their labels and places are the fixed menu layout).
  console::FixedText<80> title;
  std::array<uint8_t, 17> palette_ids{};
  std::array<console::FixedText<40>, panel::kMenuEntries> menu_values{};
};

struct CalibrationHandoff {
  std::array<char, 4> tag = kHandoffTag;
  uint16_t layout = 0;
  // Blank when PADCONF starts the program; kRunMark once PADCALIB has read
  // the record.
  std::array<char, 4> run_mark{};
  Screen screen = Screen::kPixel;
  // For the pixel screen, the colour depth of the mode that is set ("016",
  // "256", "32K", "64K", "16M"), 0-padded.
  std::array<char, 4> depth{};
  // The innermost frame of PADCONF's routine chain, a far address (PADCONF
  // keeps its stack in its data segment): the fatal error path prints the
  // whole chain, across both programs.
  pc::FarPtr chain;
  // PADCONF's resident block (null: none), lent for the run, so that a font
  // installed from it stays where the BIOS goes on reading it.
  pc::FarPtr resident;
  // Read by PADCALIB, written back when the screen has run.
  ScreensData screens;
};

// The copies move the record as bytes, between programs.
static_assert(std::is_trivially_copyable_v<CalibrationHandoff>);
// Where a program of any build looks.
static_assert(offsetof(CalibrationHandoff, tag) == 0 && offsetof(CalibrationHandoff, layout) == 4 &&
              offsetof(CalibrationHandoff, run_mark) == 6);

// "SSSS:OOOO" (4 hex digits each, either case, blanks around it dropped);
// nothing when the tail is anything else.
std::optional<pc::FarPtr> read_far_address(std::string_view tail);

// Whether `depth` is one CALIB_256 is called with.
bool known_depth(std::string_view depth);
// Whether the record asks for a screen there is: a cell screen, or the
// pixel screen at a known depth.
bool known_screen(Screen screen, std::string_view depth);

// A fingerprint of the record's layout: its size, the offsets of its parts
// and the sizes of the records in them. Two builds whose records differ
// give different words (as far as 16 bits tell), so the programs of two
// builds refuse to share one; `salt` stands for such a build in tests.
constexpr uint16_t handoff_layout(uint16_t salt = 0) {
  using H = CalibrationHandoff;
  using D = ScreensData;
  constexpr std::size_t parts[] = {
      sizeof(H), offsetof(H, screen), offsetof(H, depth), offsetof(H, chain), offsetof(H, resident),
      offsetof(H, screens), sizeof(D), offsetof(D, P_CALIBRAT), offsetof(D, pointer), offsetof(D, A_CALIBRAT),
      offsetof(D, title), offsetof(D, palette_ids), offsetof(D, menu_values), sizeof(graphics::State),
      sizeof(graphics::VideoState), sizeof(graphics::FontDescriptor), sizeof(panel::PointerState),
      sizeof(panel::CalibrationRecord), sizeof(console::FixedText<40>)};
  uint32_t h = 1u + salt;  // raised when a field changes its meaning in place
  for (std::size_t p : parts) h = (h * 31 + static_cast<uint32_t>(p)) & 0xFFFF;
  return static_cast<uint16_t>(h);
}

}  // namespace dos
