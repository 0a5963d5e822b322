// The screen the error handler works on: 80x25 colour text, whatever mode
// the program was in when the error arose.
#pragma once

#include <cstdint>

#include "state/context.h"

namespace errors {

// Sets 80x25 colour text through the VESA BIOS (TEXT8025), which records the
// mode for the graphics routines; a PC without one gets the mode from the
// video BIOS.
void show_text_8025(panel::Context& c);

// Blanks the whole text screen in `attribute` and puts the cursor at row 0,
// column 0: with TCLEAR when the recorded mode is the 80x25 text that
// TEXT8025 set, else over the screen as the BIOS keeps it.
void clear_text_screen(panel::Context& c, uint8_t attribute);

}  // namespace errors
