/*
 * Builds a TextScreen by reading the adapter's registers and planes through const accessors, so
 * taking a snapshot does not disturb the emulated state. Size and colours come first, then the
 * cells, then the cursor, which is placed with the same start address and pitch as the cells.
 * Cells are filled in graphics modes too, so callers must check text_mode.
 */
#include "host/pc/video/screen_snapshot.h"

#include <algorithm>

#include "host/pc/video/vga.h"

namespace host {

TextScreen snapshot_text_screen(const Vga& vga, uint8_t bios_mode) {
  TextScreen screen;
  const VgaCrtc& crtc = vga.crtc();
  const VgaAttribute& attr = vga.attribute();
  const VgaDac& dac = vga.dac();

  screen.mode = bios_mode;
  screen.text_mode = vga.text_mode();
  screen.cols = std::max(1, crtc.columns());
  screen.rows = std::max(1, crtc.visible_lines() / crtc.char_height());
  screen.blink_enabled = attr.blink();

  for (uint8_t i = 0; i < 16; ++i) {
    // The DAC mask applies after the palette lookup, to the DAC index and not to the attribute
    // colour.
    const VgaDac::Colour& c = dac.colour(static_cast<uint8_t>(attr.dac_index(i) & dac.mask()));
    screen.colours[i] = Rgb{dac_to_8bit(c.r), dac_to_8bit(c.g), dac_to_8bit(c.b)};
  }

  // In text modes the CRTC counts character positions; each one is a word
  // of plane memory: the character in plane 0, its attribute in plane 1.
  const int pitch = crtc.row_pitch() > 0 ? crtc.row_pitch() : screen.cols;
  const uint32_t start = crtc.start_address();
  screen.cells.resize(static_cast<size_t>(screen.rows * screen.cols));
  for (int row = 0; row < screen.rows; ++row) {
    for (int col = 0; col < screen.cols; ++col) {
      const uint32_t at = (start + static_cast<uint32_t>(row * pitch + col)) * 2;
      screen.cells[static_cast<size_t>(row * screen.cols + col)] = ScreenCell{vga.plane_byte(0, at), vga.plane_byte(1, at)};
    }
  }

  const int shape_start = crtc.reg(VgaCrtc::kCursorStart);
  const int shape_end = crtc.reg(VgaCrtc::kCursorEnd) & 0x1F;
  const int relative = static_cast<int>(crtc.cursor_address()) - static_cast<int>(start);
  // With start 0 and pitch 80, address 170 is row 2, column 10. A pitch wider than the screen can
  // put the column past the last visible one, hence the column test below.
  screen.cursor_row = relative >= 0 ? relative / pitch : -1;
  screen.cursor_col = relative >= 0 ? relative % pitch : -1;
  const bool on_screen = relative >= 0 && screen.cursor_row < screen.rows && screen.cursor_col < screen.cols;
  // A set bit 5 in the start register hides the cursor, as does a shape that starts after its end
  // or below the character cell.
  screen.cursor_visible = screen.text_mode && on_screen && !(shape_start & 0x20) && (shape_start & 0x1F) <= shape_end &&
                          (shape_start & 0x1F) < crtc.char_height();
  // An off-screen cursor is reported at 0,0, so its position means something only together with
  // cursor_visible.
  if (!on_screen) screen.cursor_row = screen.cursor_col = 0;
  return screen;
}

}  // namespace host
