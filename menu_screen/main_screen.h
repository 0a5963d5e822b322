// The main screen: title bar, the framed group of setting entries, the row
// of three buttons and the status bar with the button lamps; the drawing of
// one entry plain, highlighted or pressed.
#pragma once

#include <array>
#include <cstdint>

#include "console/fixed_text.h"
#include "graphics/context.h"
#include "state/active_routine.h"
#include "state/context.h"
#include "state/menu_table.h"
#include "state/pointer_state.h"

namespace panel {

using MenuTable = std::array<MenuEntry, kMenuEntries>;

// What the main screen shows besides its fixed parts: the title line, the
// colour registers the panel's palette goes into, and the menu entries.
struct MainScreenView {
  const console::FixedText<80>& title;
  const std::array<uint8_t, 17>& palette_ids;
  const MenuTable& menu;
};
inline MainScreenView main_screen_view(const State& s) { return MainScreenView{s.P_SYSTEM, s.P_DAC16_ID, s.A_MENU}; }

// Sets the text mode and draws the whole main screen, every entry plain; the
// lamps are drawn again at the next poll.
void MAIN_SCREE(pc::Machine& m, graphics::State& graphics, const MainScreenView& view, PointerState& pointer,
                errors::Caller caller = errors::Caller::here());
// The same for the program's variables.
void MAIN_SCREE(panel::Context& c, errors::Caller caller = errors::Caller::here());
// Recomputes every entry's value text and, when `draw`, draws it plain.
void INIT_MENU_(panel::Context& c, bool draw, errors::Caller caller = errors::Caller::here());
// Draws entry `entry` (1-9) raised: highlighted or plain.
void SAY_MENU(pc::Machine& m, const MenuTable& menu, int entry, bool highlighted,
              errors::Caller caller = errors::Caller::here());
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
