// Small video BIOS routines for what plain console output cannot do: mode
// changes, clearing a rectangle and text at a cell, in text and graphics
// modes alike. Numbers count as their low byte where the BIOS takes a byte.
#pragma once

#include <cstdint>
#include <string_view>

#include "pc/machine.h"

namespace device {

// Sets the video mode (INT 10h AH=00h, low byte of `mode`); the BIOS clears the screen.
void SET_VMODE(pc::Machine& m, int mode);
// The mode the BIOS recorded last (BIOS data byte 0040h:0049h); no BIOS call.
int GET_VMODE(pc::Machine& m);
// Blanks the cell rectangle to `attribute` (INT 10h AH=06h, AL=0).
void DOS_CLSWIN(pc::Machine& m, int top, int left, int bottom, int right, int attribute);
// Writes `text` from (row, column) one cell at a time with INT 10h AH=09h on
// `page`; a non-zero `prewrite` writes each character first with prewrite +
// 128 (exclusive-or in graphics modes). The cursor moves on page 0 and ends
// one column after the text; nothing wraps and no control character acts.
void BIOS_SAY(pc::Machine& m, int row, int column, std::string_view text, int attribute, int page,
              int prewrite);

// (a AND b) over the low 8 bits.
constexpr int BIT_TEST(int a, int b) { return (a & b) & 0xFF; }

}  // namespace device
