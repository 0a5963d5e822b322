// Session lines of a pixel calibration in PADCONF, one text for KEYFEED in
// DOSBox and for the host's --script: the calibration page opened by
// touch, a row chosen, "Start", the four targets touched at their centres,
// and the touch test ended, each step once the screen's pixels show it is
// time (expect-pixel).
#pragma once

#include <string>

#include "tests/scenario/pixel_geometry.h"

namespace dosbox_test {

// The calibration entry by touch (text mode, row 19), from any entry.
extern const std::string kOpenPage;
// From the options to the command row, on "Start".
extern const std::string kToCommands;
// "Start".
extern const std::string kStart;

// Row `row` of the page by touch, 12 options to a column of 15 cells, and
// its description on show ("Mode #" and the mode number).
std::string choose_row(int row, const std::string& mode);

// The page back with calibration mode `n` (1 corner targets, 2 side
// targets); Esc leaves it and the menu, whose save pause a key cuts short.
std::string page_and_leave(int calibration_mode);

// A row of the pixel screen: the row and its mode number on the page, the
// size of the mode the targets are shown in.
struct PixelRow {
  int row;
  const char* mode;
  pixel_test::PixelGeometry shown;
};

// How the touch test ends: Esc on the keyboard, or a touch on "[ESC]" of
// its help line lifted there.
enum class TestEnd { kEscKey, kEscLabel };

// Whether the screen writes its texts: it does with the glyph files in the
// folder the program runs in.
enum class Texts { kWritten, kNone };

// "Start" on the page's command row, the run's touches and the end of its
// touch test, the page to come back.
std::string pixel_calibration(const PixelRow& r, bool side_targets, TestEnd end, Texts texts = Texts::kWritten);

// From the main menu: the page, row `r`, a calibration with corner
// targets, and out of the program with a save.
std::string calibration_session(const PixelRow& r, TestEnd end, Texts texts = Texts::kWritten);

}  // namespace dosbox_test
