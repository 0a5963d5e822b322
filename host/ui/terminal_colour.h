// How colours reach the terminal: 24-bit where the terminal says it can,
// else the nearest entry of the 256-colour palette, of the 16 or 8 standard
// colours, or no colours at all (NO_COLOR, terminals without colour), where
// reverse video and bold keep highlighted elements apart.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "host/pc/text_screen.h"

namespace host {

enum class ColourDepth { automatic, truecolor, palette256, palette16, palette8, monochrome };

// Resolves `automatic` from the terminal's environment; any pointer may be
// null. NO_COLOR (set and not empty) asks for no colours; COLORTERM may say
// truecolor; TERM names the terminal's kind. Terminals that say nothing get
// 256 colours, which nearly every terminal in use understands.
ColourDepth detect_colour_depth(const char* colorterm, const char* term, const char* no_color = nullptr);

// The nearest entry of the 6x6x6 cube (16-231) or the grey ramp (232-255).
// Entries 0-15 are left out: their colours depend on the terminal's theme.
uint8_t nearest_256(Rgb colour);

// The 16 standard terminal colours in SGR order (black, red, green, yellow,
// blue, magenta, cyan, white, then the bright ones), at the PC's levels,
// which is what the Linux console and most themes come close to.
extern const std::array<Rgb, 16> kStandardColours;

// The nearest of the first `count` standard colours (8 or 16), by a
// distance weighted the way the eye weighs red, green and blue.
int nearest_standard(Rgb colour, int count);

// Whether a colour counts as light where there are no colours (a background
// in reverse video, a picture's pixel lit).
bool is_light(Rgb colour);

// A cell's colours as the terminal gets them: SGR colour parameters (empty:
// the terminal's own colour) and the attributes that stand in for colours.
struct CellStyle {
  std::string fg, bg;
  bool bold = false;     // the bright half of the foregrounds with 8 colours; bright text without colours
  bool reverse = false;  // a light background without colours
  bool hidden = false;   // foreground and background alike: the character does not show
  friend bool operator==(const CellStyle&, const CellStyle&) = default;
};

// With 16 and 8 colours two different colours of a cell that fall on the
// same terminal colour would hide its text: the foreground then takes the
// nearest terminal colour that differs from the background's.
CellStyle cell_style(ColourDepth depth, Rgb fg, Rgb bg);

// The SGR parameters that set the foreground or background in truecolor or
// 256 colours, e.g. "38;2;r;g;b" or "48;5;n".
std::string sgr_colour(ColourDepth depth, Rgb colour, bool background);

}  // namespace host
