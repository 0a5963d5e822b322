// The video BIOS's character cell services: scrolling, reading and writing
// characters, and the teletype.
#include <algorithm>

#include "host/pc/bios/bda.h"
#include "host/pc/bios/video_bios.h"
#include "host/pc/machine/memory.h"
#include "host/pc/machine/speaker.h"

namespace host {

namespace {
constexpr uint16_t kBellDivisor = 1331;            // about 896 Hz
constexpr uint64_t kBellNs = 6 * 54925493ull;      // six timer ticks
}  // namespace

// AH=06h/07h on the active page. Lines 0, or more than the window holds,
// blank the whole window. Graphics modes fill with the attribute as colour.
void VideoBios::scroll(bool up, uint8_t lines, uint8_t attr, uint8_t top, uint8_t left, uint8_t bottom, uint8_t right) {
  if (!text_mode()) {
    scroll_graphics(up, lines, attr, top, left, bottom, right);
    return;
  }
  bottom = std::min<uint8_t>(bottom, static_cast<uint8_t>(rows() - 1));
  right = std::min<uint8_t>(right, static_cast<uint8_t>(columns() - 1));
  if (top > bottom || left > right) return;
  const int height = bottom - top + 1;
  if (lines == 0 || lines > height) lines = static_cast<uint8_t>(height);
  const uint8_t page = bda8(bda::kActivePage);

  for (int i = 0; i < height; ++i) {
    const int row = up ? top + i : bottom - i;
    const int from = up ? row + lines : row - lines;
    const bool blank = up ? from > bottom : from < top;
    for (int col = left; col <= right; ++col) {
      const uint32_t to = cell_address(page, static_cast<uint8_t>(row), static_cast<uint8_t>(col));
      if (blank) {
        memory_.write8(to, ' ');
        memory_.write8(to + 1, attr);
      } else {
        const uint32_t src = cell_address(page, static_cast<uint8_t>(from), static_cast<uint8_t>(col));
        memory_.write8(to, memory_.read8(src));
        memory_.write8(to + 1, memory_.read8(src + 1));
      }
    }
  }
}

// AH=08h: AL character, AH attribute at the cursor of page BH.
void VideoBios::read_cell(pc::Regs& r) {
  const uint8_t page = r.bh();
  if (page >= 8 || !text_mode()) return;
  const uint32_t at = cell_address(page, cursor_row(page), cursor_col(page));
  r.set_al(memory_.read8(at));
  r.set_ah(memory_.read8(at + 1));
}

// AH=09h (with attribute) and 0Ah (character only): `count` cells from the
// cursor on, which stays where it is. Cells past the end of the page are
// not written.
void VideoBios::write_cells(uint8_t page, uint8_t ch, const uint8_t* attr, uint16_t count) {
  if (page >= 8 || !text_mode()) return;
  const uint32_t cells = static_cast<uint32_t>(rows()) * columns();
  const uint32_t first = static_cast<uint32_t>(cursor_row(page)) * columns() + cursor_col(page);
  if (first >= cells) return;
  const uint32_t n = std::min<uint32_t>(count, cells - first);
  uint32_t at = cell_address(page, cursor_row(page), cursor_col(page));
  for (uint32_t i = 0; i < n; ++i, at += 2) {
    memory_.write8(at, ch);
    if (attr) memory_.write8(at + 1, *attr);
  }
}

// AH=0Eh on the active page: control characters move the cursor, others
// are written with the attribute already in the cell (graphics modes: drawn
// in the colour `colour`). Past the bottom row the page scrolls up, the new
// row taking the attribute under the cursor (graphics: colour 0).
void VideoBios::teletype(uint8_t ch, uint8_t colour) {
  const bool text = text_mode();
  if (!text && !current_mode()) return;
  const uint8_t page = bda8(bda::kActivePage);
  int row = cursor_row(page);
  int col = cursor_col(page);
  switch (ch) {
    case 0x07: beep(); return;
    case 0x08:
      if (col > 0) --col;
      break;
    case 0x0D: col = 0; break;
    case 0x0A: ++row; break;
    default:
      if (text) {
        memory_.write8(cell_address(page, static_cast<uint8_t>(row), static_cast<uint8_t>(col)), ch);
      } else {
        draw_glyphs(page, ch, colour, 0, 1);
      }
      if (++col >= columns()) {
        col = 0;
        ++row;
      }
      break;
  }
  if (row >= rows()) {
    row = rows() - 1;
    const uint8_t attr =
        text ? memory_.read8(cell_address(page, static_cast<uint8_t>(row), static_cast<uint8_t>(col)) + 1) : 0;
    scroll(true, 1, attr, 0, 0, static_cast<uint8_t>(rows() - 1), static_cast<uint8_t>(columns() - 1));
  }
  set_cursor_position(page, static_cast<uint8_t>(row), static_cast<uint8_t>(col));
}

// The bell: timer channel 2 at about 896 Hz through the speaker for a
// moment, then port 61h as it was.
void VideoBios::beep() {
  const uint8_t before = speaker_.in_port61();
  speaker_.out_pit_control(0xB6);
  speaker_.out_pit_channel2(static_cast<uint8_t>(kBellDivisor));
  speaker_.out_pit_channel2(static_cast<uint8_t>(kBellDivisor >> 8));
  speaker_.out_port61(static_cast<uint8_t>(before | 0x03));
  if (wait_) wait_(kBellNs);
  speaker_.out_port61(before);
}

}  // namespace host
