// The driver's pointer drawn over what a frontend shows, since the emulated
// driver draws nothing into video memory itself: in text modes the way a
// mouse driver's default text pointer looks (the cell's attribute inverted),
// over a graphics picture the terminal cell under it inverted.
#pragma once

#include "host/pc/machine/devices.h"
#include "host/pc/text_screen.h"
#include "host/ui/terminal_frame.h"
#include "host/ui/terminal_graphics.h"

namespace host {

// The text cell under the pointer; false when it is off the screen.
bool pointer_cell(const PointerInput::Shown& pointer, int rows, int cols, int& row, int& col);

// Screen mask 77FFh, pointer mask 7700h: blink and intensity bits cleared,
// the colour bits inverted, the character kept.
constexpr uint8_t pointer_attribute(uint8_t attr) { return static_cast<uint8_t>((attr & 0x77) ^ 0x77); }

void draw_text_pointer(TextScreen& screen, const PointerInput::Shown& pointer);
void draw_picture_pointer(TerminalFrame& frame, const PictureArea& area, const PointerInput::Shown& pointer);

}  // namespace host
