// The texts the calibration builds from a row of the video-mode table, and
// the mode number of a row as an integer.
#pragma once

#include <string_view>

#include "console/fixed_text.h"
#include "state/video_modes.h"

namespace calibration {

using ModeText = console::FixedText<80>;

// Row n (1-43) of the table; a number outside the table gives row 1, so no
// caller can read past its ends.
const panel::VideoMode& video_row(int n);

// " VGA 03h ": kind and mode number, as the page lists the row.
calibration::ModeText VIDEO_STRI(int n);
// "Standard VGA Mode #03" or "VESA BIOS Extension Mode #101".
calibration::ModeText KIND_STRIN(int n);
// "Text 80x25 16 color" or "Graph 640x480 256 color".
calibration::ModeText SPEC_STRIN(int n);
// " " + KIND_STRIN + " " + SPEC_STRIN + " ".
calibration::ModeText VIDEO_SPEC(int n);
// A mode number text as an integer: blanks trimmed, the last four characters
// weighed 4096, 256, 16, 1; each counts as its place in "123456789ABCDEF",
// anything else (lower case too) as 0. "10A" is 266.
int HEX2INT(std::string_view text);

}  // namespace calibration
