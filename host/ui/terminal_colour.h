// How colours reach the terminal: 24-bit where the terminal says it can,
// else the nearest entry of the 256-colour palette.
#pragma once

#include <cstdint>
#include <string>

#include "host/pc/text_screen.h"

namespace host {

enum class ColourDepth { automatic, truecolor, palette256 };

// Resolves `automatic` from the terminal's environment (COLORTERM, TERM);
// either pointer may be null. Terminals that say nothing get 256 colours,
// which nearly every terminal in use understands.
ColourDepth detect_colour_depth(const char* colorterm, const char* term);

// The nearest entry of the 6x6x6 cube (16-231) or the grey ramp (232-255).
// Entries 0-15 are left out: their colours depend on the terminal's theme.
uint8_t nearest_256(Rgb colour);

// The SGR parameters that set the foreground or background, e.g. "38;2;r;g;b"
// or "48;5;n".
std::string sgr_colour(ColourDepth depth, Rgb colour, bool background);

}  // namespace host
