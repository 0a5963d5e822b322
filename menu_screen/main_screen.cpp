/*
 * Draws the panel's main screen with its menu entries and plays the press of an entry. MAIN_SCREE
 * sets the text mode, loads the redefined glyphs and the palette, and then paints the background,
 * the entries and the status rows. SAY_MENU paints one entry, plain or highlighted; SAY_DOIT
 * paints it pressed, polls the pointer until the press ends and restores it through SAY_MENU.
 * Drawing is bracketed by MOUSE_OFF and MOUSE_ON, so new drawing steps belong inside such a pair.
 */
#include "menu_screen/main_screen.h"

#include "console/key_input.h"
#include "console/screen_cells.h"
#include "console/text_layout.h"
#include "console/text_output.h"
#include "device/bios_video.h"
#include "device/pointer.h"
#include "dialog/button_lamps.h"
#include "dialog/colours.h"
#include "dialog/pointer_poll.h"
#include "graphics/palette.h"
#include "graphics/text_font.h"
#include "menu_screen/menu_values.h"
#include "menu_screen/panel_palette.h"
#include "pc/bios_data.h"

namespace panel {
namespace {

constexpr char kTitleRule = '\xD7';      // 215: thin line along the top of the cell
constexpr char kStatusRule = '\xD8';     // 216: thin line along the bottom of the cell
// The two half blocks form an entry's shadow: the lower half beside the label, the upper half in
// the row beneath.
constexpr char kLowerHalf = '\xDC';      // 220
constexpr char kUpperHalf = '\xDF';      // 223
constexpr char kDoubleLine = '\xCD';     // 205
constexpr int kColourTextMode = 3, kMonoTextMode = 7;
constexpr int kValueWidth = 40;
// kLastRow is an index counted from 0, while kColumns is a count, so the last column is kColumns -
// 1.
constexpr int kLastRow = 24, kColumns = 80;

constexpr uint16_t kMonoCrtcPort = 0x03B4;

// Builds a bitmap of 32 rows with one block of equal rows in it. zeros_before + count must not
// pass 32; glyph(14, 2, 0xFF) fills rows 14 and 15, the foot of a cell 16 lines high.
constexpr std::array<uint8_t, 32> glyph(int zeros_before, int count, uint8_t row) {
  std::array<uint8_t, 32> rows{};
  for (int i = 0; i < count; ++i) rows[static_cast<std::size_t>(zeros_before + i)] = row;
  return rows;
}

}  // namespace

const std::array<RedefinedGlyph, 4> kMainScreenGlyphs{{
    {215, glyph(0, 2, 0xFF)},
    {216, glyph(14, 2, 0xFF)},
    {221, glyph(2, 11, 0xFE)},
    {222, glyph(2, 11, 0x7F)},
}};

// The BIOS keeps the CRT controller's port in its data area, 3B4h for monochrome and 3D4h for
// colour. A value other than 3B4h counts as colour.
bool colour_display(pc::Machine& m) {
  return pc::peek16(m, pc::bda::kCrtcPort) != kMonoCrtcPort;
}

}  // namespace panel

using panel::attr;

namespace panel {

void MAIN_SCREE(pc::Machine& m, graphics::State& graphics, const MainScreenView& s, PointerState& pointer,
                errors::Caller caller) {
  ACTIVE_ROUTINE("MAIN_SCREE", caller);

  device::MOUSE_OFF(m);
  // The mode set has to precede the glyph and palette loads below, as a BIOS mode set normally
  // brings back the standard font and colours.
  device::SET_VMODE(m, panel::colour_display(m) ? panel::kColourTextMode : panel::kMonoTextMode);
  console::clear_screen(m);
  console::show_text_cursor(m, false);
  device::MOUSE_INIT(m);
  device::MOUSE_ON(m);

  const graphics::Context g{m, graphics};
  TF_HOLD(g);
  for (const auto& redefined : panel::kMainScreenGlyphs) TF_LOAD(g, 0, redefined.code, redefined.rows);
  TF_FREE(g);
  graphics::SET_DAC16(m, s.palette_ids, panel::P_DAC16_DA);

  device::MOUSE_OFF(m);
  console::put_text(m, 0, 0, console::centred(s.title, panel::kColumns), attr(15, 5));
  console::put_repeated(m, 1, 0, panel::kTitleRule, panel::kColumns, attr(8, 3));
  // This fill reaches down to row 24, so the status rows 23 and 24 must be painted after it.
  console::fill_cells(m, console::CellRect{2, 0, panel::kLastRow, panel::kColumns - 1}, ' ', attr(5, 3));
  console::draw_frame(m, console::CellRect{3, 5, 17, 74}, console::kSingleFrame, attr(0, 3));
  console::put_text(m, 3, 11, " Various Functions ", attr(11, 3));
  device::MOUSE_ON(m);

  for (int entry = 1; entry <= static_cast<int>(panel::kMenuEntries); ++entry) SAY_MENU(m, s.menu, entry, false);

  device::MOUSE_OFF(m);
  console::put_repeated(m, 23, 0, panel::kStatusRule, panel::kColumns, attr(5, 3));
  console::put_repeated(m, panel::kLastRow, 0, ' ', panel::kColumns, attr(0, 5));
  device::MOUSE_ON(m);

  device::MOUSE_OFF(m);
  console::put_text(m, panel::P_BSTAT_RO, panel::P_BSTAT_CO, panel::P_BSTAT_TI, attr(10, 5));
  device::MOUSE_ON(m);
  pointer.P_PAD_KK = -1;

  // Keys typed while the screen was being built are dropped, so they don't act on the new menu.
  console::discard_keys(m);
}

void MAIN_SCREE(panel::Context& c, errors::Caller caller) {
  MAIN_SCREE(c.m, c.s.graphics, main_screen_view(c.s), c.s.pointer, caller);
}

void INIT_MENU_(panel::Context& c, bool draw, errors::Caller caller) {
  ACTIVE_ROUTINE("INIT_MENU_", caller);
  for (int entry = 1; entry <= static_cast<int>(panel::kMenuEntries); ++entry) {
    // Comes before the drawing of the same entry, so that SAY_MENU works from the table as this
    // call leaves it.
    SET_MENU_O(c, entry);
    if (draw) SAY_MENU(c, entry, false);
  }
}

void SAY_MENU(pc::Machine& m, const MenuTable& menu, int entry, bool highlighted, errors::Caller caller) {
  ACTIVE_ROUTINE("SAY_MENU", caller);
  // Entries are numbered from 1 and the table from 0; a number outside the menu draws nothing.
  if (entry < 1 || entry > static_cast<int>(panel::kMenuEntries)) return;
  const panel::MenuEntry& e = menu[static_cast<std::size_t>(entry - 1)];
  device::MOUSE_OFF(m);
  console::put_text(m, e.row, e.column, console::centred(e.label, static_cast<std::size_t>(e.width)),
                    highlighted ? attr(14, 4) : attr(9, 6));
  // For a label at column 10 with width 20, the label takes columns 10 to 29, the side shadow
  // column 30, and the shadow beneath columns 11 to 30.
  console::put_repeated(m, e.row, e.column + e.width, panel::kLowerHalf, 1, attr(0, 3));
  console::put_repeated(m, e.row + 1, e.column + 1, panel::kUpperHalf, e.width, attr(0, 3));
  if (!e.value.empty()) {
    // The 2 skips the shadow's column and one blank: in the same example the value starts at
    // column 32.
    const int value_column = e.column + e.width + 2;
    console::put_text(m, e.row, value_column, console::centred(e.value, panel::kValueWidth),
                      highlighted ? attr(14, 0) : attr(14, 3));
    console::put_repeated(m, e.row + 1, value_column, panel::kDoubleLine, panel::kValueWidth, attr(0, 3));
  }
  device::MOUSE_ON(m);
}

void SAY_MENU(panel::Context& c, int entry, bool highlighted, errors::Caller caller) {
  SAY_MENU(c.m, c.s.A_MENU, entry, highlighted, caller);
}

bool SAY_DOIT(panel::Context& c, int entry, errors::Caller caller) {
  ACTIVE_ROUTINE("SAY_DOIT", caller);
  if (entry < 1 || entry > static_cast<int>(panel::kMenuEntries)) return false;
  pc::Machine& m = c.m;
  panel::State& s = c.s;
  const panel::MenuEntry& e = panel::menu_entry(s, entry);

  device::MOUSE_OFF(m);
  // The pressed look moves the label one column right, over the side shadow, and blanks the shadow
  // beneath. The column it leaves is cleared first.
  console::put_repeated(m, e.row, e.column, ' ', 1, attr(5, 3));
  console::put_text(m, e.row, e.column + 1, console::centred(e.label, static_cast<std::size_t>(e.width)),
                    attr(14, 4));
  console::put_repeated(m, e.row + 1, e.column + 1, ' ', e.width, attr(5, 3));
  if (!e.value.empty()) {
    console::put_text(m, e.row, e.column + e.width + 2, console::centred(e.value, panel::kValueWidth), attr(14, 0));
  }

  // The position is tested before the button, so a pointer that has left the entry gives false
  // even if the button came up in the same poll. True means the button was released on the entry.
  bool released_on_entry = false;
  for (;;) {
    MOUSE_INPU(c);
    if (!e.holds(s.pointer.P_PAD_RR, s.pointer.P_PAD_CC)) break;
    if (s.pointer.P_PAD_BB == 0) {
      released_on_entry = true;
      break;
    }
  }
  device::MOUSE_ON(m);
  // Moves the label back to its own column and redraws both shadows, leaving the entry highlighted
  // whichever way the press ended.
  SAY_MENU(c, entry, true);
  return released_on_entry;
}

}  // namespace panel
