// The main screen: title bar, the framed group of setting entries, the row
// of three buttons and the status bar with the button lamps; the drawing of
// one entry plain, highlighted or pressed.
#pragma once

#include <array>
#include <cstdint>

#include "state/active_routine.h"
#include "state/context.h"

namespace panel {

// Sets the text mode and draws the whole main screen, every entry plain.
void MAIN_SCREE(panel::Context& c, errors::Caller caller = errors::Caller::here());
// Recomputes every entry's value text and, when `draw`, draws it plain.
void INIT_MENU_(panel::Context& c, bool draw, errors::Caller caller = errors::Caller::here());
// Draws entry `entry` (1-9) raised: highlighted or plain.
void SAY_MENU(panel::Context& c, int entry, bool highlighted, errors::Caller caller = errors::Caller::here());
// Draws the entry pressed and follows the pointer until the buttons are
// released: true when released on the entry, false when the pointer left it
// first. The entry is left highlighted.
bool SAY_DOIT(panel::Context& c, int entry, errors::Caller caller = errors::Caller::here());

// Whether the display can show colour text: the BIOS keeps the CRT
// controller at 3D4h for colour adapters and 3B4h for monochrome ones.
bool colour_display(pc::Machine& m);

// The four characters the main screen redefines, 32 scan lines each.
struct RedefinedGlyph {
  int code;
  std::array<uint8_t, 32> rows;
};
extern const std::array<RedefinedGlyph, 4> kMainScreenGlyphs;

}  // namespace panel
