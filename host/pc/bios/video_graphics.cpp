// The video BIOS in graphics modes: pixels (AH=0Ch/0Dh), characters drawn
// from the graphics font (AH=09h/0Ah/0Eh) and scrolling (AH=06h/07h), in
// the CGA, planar and 256-colour layouts. In the planar modes it works the
// graphics controller as a BIOS does: write mode 2 or set/reset with the
// bit mask, the exclusive-or function for colours with bit 7 set.
#include <algorithm>

#include "host/pc/bios/bda.h"
#include "host/pc/bios/bios_window.h"
#include "host/pc/bios/video_bios.h"
#include "host/pc/bios/video_modes.h"
#include "host/pc/machine/memory.h"
#include "host/pc/video/vga.h"

namespace host {

namespace {

// Turns character cells and pixel coordinates into bytes of video memory for whichever graphics
// layout is in force. Pixel access, glyph drawing and scrolling each fetch the current mode,
// return early if drawable refuses it, and then pass offsets from row_address to a BiosWindow.
// Drawing and scrolling also record the same change in the character shadow, so that
// graphics_cells can report the text later; pixel writes leave the shadow alone. The cell grid,
// cursor and character height come from the BIOS data area, while the pixel limits come from the
// mode. The planar paths reprogram the graphics controller and put its registers back before
// returning.
constexpr uint8_t kXor = 0x80;
constexpr uint8_t kFunctionXor = 0x18;  // graphics controller rotate register: exclusive-or
constexpr uint32_t kOddRows = 0x2000;   // CGA layouts: odd rows 8 KB on

// Also covers the null mode, so callers must ask this before they dereference the pointer.
bool drawable(const VideoMode* mode) { return mode && !mode->text() && mode->kind != ModeKind::Direct; }

bool cga(const VideoMode& mode) { return mode.kind == ModeKind::Cga4 || mode.kind == ModeKind::Cga2; }

// Where pixel row y begins in the mode's video memory.
uint32_t row_address(const VideoMode& mode, uint32_t page_offset, uint32_t y) {
  // Even rows lie in the first bank and odd rows in the second, each bank packed on its own. With
  // 80 bytes a line, y = 5 gives 2000h + 2 * 80 = 20A0h. The page offset plays no part here.
  if (cga(mode)) return (y & 1) * kOddRows + (y >> 1) * mode.bytes_per_line;
  return page_offset + y * mode.bytes_per_line;
}

// Bytes of video memory across one character cell.
uint32_t cell_bytes(const VideoMode& mode) {
  // A cell is eight pixels wide: two bits a pixel take 2 bytes, a byte a pixel takes 8, and one
  // bit a pixel (or one bit in each plane) takes 1.
  switch (mode.kind) {
    case ModeKind::Cga4: return 2;
    case ModeKind::Packed8: return 8;
    default: return 1;
  }
}

}  // namespace

// --- pixels ---------------------------------------------------------------

void VideoBios::write_pixel(uint8_t page, uint16_t x, uint16_t y, uint8_t colour) {
  const VideoMode* mode = current_mode();
  if (!drawable(mode) || x >= mode->width || y >= mode->height) return;
  // Only planar modes have pages here; the other layouts ignore the page number instead of
  // rejecting it.
  if (mode->kind == ModeKind::Planar && page >= mode->pages) return;
  const uint32_t page_offset = mode->kind == ModeKind::Planar ? page * static_cast<uint32_t>(mode->page_size) : 0;
  const uint32_t row = row_address(*mode, page_offset, y);
  BiosWindow window(memory_, vga_, *mode);
  switch (mode->kind) {
    case ModeKind::Cga4: {
      const uint32_t at = row + x / 4;
      // The leftmost pixel sits in the top bits. For x = 5 the byte is 1 and the shift is (3 - 1)
      // * 2 = 4, so the pixel is bits 4-5.
      const int shift = (3 - (x & 3)) * 2;
      const uint8_t bits = static_cast<uint8_t>((colour & 3) << shift);
      const uint8_t old = window.read8(at);
      window.write8(at, (colour & kXor) ? static_cast<uint8_t>(old ^ bits)
                                        : static_cast<uint8_t>((old & ~(3 << shift)) | bits));
      break;
    }
    case ModeKind::Cga2: {
      const uint32_t at = row + x / 8;
      const uint8_t bit = static_cast<uint8_t>(0x80 >> (x & 7));
      const uint8_t old = window.read8(at);
      const uint8_t set = (colour & 1) ? bit : 0;
      window.write8(at, (colour & kXor) ? static_cast<uint8_t>(old ^ set) : static_cast<uint8_t>((old & ~bit) | set));
      break;
    }
    // The whole byte is the colour in this layout, so bit 7 belongs to the colour number and does
    // not ask for exclusive-or.
    case ModeKind::Packed8: window.write8(row + x, colour); break;
    default: {
      // Write mode 2: the colour's bits go to the four planes, the bit
      // mask keeps the other seven pixels of the byte from the latches.
      const uint32_t at = row + x / 8;
      write_sequencer(VgaSequencer::kMapMask, 0x0F);
      write_graphics(VgaGraphics::kMode, 0x02);
      write_graphics(VgaGraphics::kRotate, (colour & kXor) ? kFunctionXor : 0x00);
      write_graphics(VgaGraphics::kBitMask, static_cast<uint8_t>(0x80 >> (x & 7)));
      // The value read is thrown away; the read fills the latches that the masked-out pixels and
      // the exclusive-or are taken from. It must come directly before the write to the same
      // address.
      window.read8(at);
      window.write8(at, colour);
      // The mode register goes back to the mode table's value, not to whatever it held before the
      // call.
      write_graphics(VgaGraphics::kBitMask, 0xFF);
      write_graphics(VgaGraphics::kRotate, 0x00);
      write_graphics(VgaGraphics::kMode, mode->graphics[VgaGraphics::kMode]);
      break;
    }
  }
}

// A pixel off the screen, a page the mode lacks or an undrawable mode reads as colour 0, which a
// caller cannot tell from a real pixel of colour 0.
uint8_t VideoBios::read_pixel(uint8_t page, uint16_t x, uint16_t y) {
  const VideoMode* mode = current_mode();
  if (!drawable(mode) || x >= mode->width || y >= mode->height) return 0;
  if (mode->kind == ModeKind::Planar && page >= mode->pages) return 0;
  const uint32_t page_offset = mode->kind == ModeKind::Planar ? page * static_cast<uint32_t>(mode->page_size) : 0;
  const uint32_t row = row_address(*mode, page_offset, y);
  BiosWindow window(memory_, vga_, *mode);
  switch (mode->kind) {
    case ModeKind::Cga4: return static_cast<uint8_t>((window.read8(row + x / 4) >> ((3 - (x & 3)) * 2)) & 3);
    case ModeKind::Cga2: return static_cast<uint8_t>((window.read8(row + x / 8) >> (7 - (x & 7))) & 1);
    case ModeKind::Packed8: return window.read8(row + x);
    default: {
      uint8_t colour = 0;
      // Each plane holds one bit of the colour, so the same byte is read four times through the
      // read map. A pixel set in planes 0 and 2 gives 1 + 4 = 5.
      for (uint8_t plane = 0; plane < 4; ++plane) {
        write_graphics(VgaGraphics::kReadMap, plane);
        if (window.read8(row + x / 8) & (0x80 >> (x & 7))) colour = static_cast<uint8_t>(colour | (1 << plane));
      }
      write_graphics(VgaGraphics::kReadMap, 0x00);
      return colour;
    }
  }
}

// --- characters -------------------------------------------------------------

// The CGA modes take characters 80h-FFh from INT 1Fh, the lower half (and
// every character in the other modes) from the font at INT 43h.
pc::FarPtr VideoBios::glyph_address(uint8_t ch) const {
  const VideoMode* mode = current_mode();
  // The upper half has a fixed 8 bytes a character whatever the character height says: 82h starts
  // 16 bytes into the table.
  if (mode && cga(*mode) && ch >= 0x80) return vector(0x1F) + static_cast<uint16_t>((ch - 0x80) * 8);
  return vector(0x43) + static_cast<uint16_t>(ch * char_height());
}

// Lines past the character height come back as zero, and a height above 32 is cut to the size of
// the buffer.
void VideoBios::graphics_glyph(uint8_t ch, std::span<uint8_t, 32> rows) const {
  std::fill(rows.begin(), rows.end(), uint8_t{0});
  const pc::FarPtr font = glyph_address(ch);
  const uint32_t height = std::min<uint32_t>(char_height(), rows.size());
  for (uint32_t r = 0; r < height; ++r) rows[r] = memory_.read8((font + static_cast<uint16_t>(r)).linear());
}

// Draws from the page's cursor position on and leaves the cursor where it is; advancing it is up
// to the caller.
void VideoBios::draw_glyphs(uint8_t page, uint8_t ch, uint8_t colour, uint8_t background, uint16_t count) {
  const VideoMode* mode = current_mode();
  if (!drawable(mode)) return;
  // Only the planar modes have pages; in the 256-colour modes BH is the
  // background colour.
  if (mode->kind != ModeKind::Planar) page = 0;
  if (page >= mode->pages) return;
  const uint32_t height = char_height();
  const uint32_t cells = static_cast<uint32_t>(rows()) * columns();
  const uint32_t first = static_cast<uint32_t>(cursor_row(page)) * columns() + cursor_col(page);
  // This also catches a column count of zero, since cells is then 0, and so guards the divisions
  // below and keeps cells - first from wrapping.
  if (first >= cells || height == 0) return;
  // The run stops at the end of the grid and never scrolls. With 80 by 25 cells and the cursor at
  // row 24, column 78, first is 1998 and at most 2 cells are drawn.
  const uint32_t n = std::min<uint32_t>(count, cells - first);

  uint8_t glyph[32];
  graphics_glyph(ch, glyph);

  const bool xored = (colour & kXor) != 0 && mode->kind != ModeKind::Packed8;
  // The shadow gets the colour without its exclusive-or bit, which is passed separately as the
  // last argument.
  shadow_for(*mode).write(page, static_cast<uint8_t>(first / columns()), static_cast<uint8_t>(first % columns()), ch,
                          static_cast<uint8_t>(xored ? colour & ~kXor : colour), static_cast<uint16_t>(n), xored);
  const uint32_t page_offset = mode->kind == ModeKind::Planar ? page * static_cast<uint32_t>(mode->page_size) : 0;
  BiosWindow window(memory_, vga_, *mode);
  if (mode->kind == ModeKind::Planar) {
    write_sequencer(VgaSequencer::kMapMask, 0x0F);
    write_graphics(VgaGraphics::kMode, 0x02);
    write_graphics(VgaGraphics::kRotate, xored ? kFunctionXor : 0x00);
  }
  for (uint32_t i = 0; i < n; ++i) {
    const uint32_t cell = first + i;
    // Counting cells through the whole grid makes a run that passes the right edge continue at the
    // start of the next row.
    const uint32_t row = cell / columns(), col = cell % columns();
    for (uint32_t r = 0; r < std::min<uint32_t>(height, sizeof glyph); ++r) {
      const uint32_t y = row * height + r;
      // Rows and character height can be changed apart from the mode, so the grid may reach below
      // the picture. With 16-line cells in 200 lines, row 12 stops after its first 8 lines.
      if (y >= mode->height) break;
      const uint32_t at = row_address(*mode, page_offset, y) + col * cell_bytes(*mode);
      const uint8_t g = glyph[r];
      switch (mode->kind) {
        case ModeKind::Cga4: {
          uint16_t bits = 0;
          // Widens each glyph bit to a two-bit pixel, leftmost first. Glyph byte C0h in colour 3
          // becomes F000h, so F0h goes to the first byte and 00h to the second.
          for (int b = 0; b < 8; ++b)
            if (g & (0x80 >> b)) bits = static_cast<uint16_t>(bits | ((colour & 3) << (14 - 2 * b)));
          const auto high = static_cast<uint8_t>(bits >> 8), low = static_cast<uint8_t>(bits);
          window.write8(at, xored ? static_cast<uint8_t>(window.read8(at) ^ high) : high);
          window.write8(at + 1, xored ? static_cast<uint8_t>(window.read8(at + 1) ^ low) : low);
          break;
        }
        case ModeKind::Cga2: {
          // An even colour has no bits to draw: with exclusive-or the cell stays as it was,
          // otherwise it is blanked.
          const uint8_t bits = (colour & 1) ? g : 0;
          window.write8(at, xored ? static_cast<uint8_t>(window.read8(at) ^ bits) : bits);
          break;
        }
        case ModeKind::Packed8:
          for (uint32_t b = 0; b < 8; ++b) window.write8(at + b, (g & (0x80 >> b)) ? colour : background);
          break;
        default:
          // The glyph's pixels in the colour; without exclusive-or the
          // rest of the cell becomes colour 0.
          write_graphics(VgaGraphics::kBitMask, g);
          window.read8(at);
          window.write8(at, colour);
          if (!xored) {
            write_graphics(VgaGraphics::kBitMask, static_cast<uint8_t>(~g));
            // The latches must be loaded again here. They now hold the glyph pixels just drawn,
            // which the inverted mask keeps; the latches of the first read would bring the old
            // pixels back.
            window.read8(at);
            window.write8(at, 0);
          }
          break;
      }
    }
  }
  if (mode->kind == ModeKind::Planar) {
    write_graphics(VgaGraphics::kBitMask, 0xFF);
    write_graphics(VgaGraphics::kRotate, 0x00);
    write_graphics(VgaGraphics::kMode, mode->graphics[VgaGraphics::kMode]);
  }
}

// --- scrolling --------------------------------------------------------------

// Whole character rows of pixels move; the rows left free take the colour.
// The planar modes copy all four planes at once through the latches (write
// mode 1) and fill with set/reset.
void VideoBios::scroll_graphics(bool up, uint8_t lines, uint8_t colour, uint8_t top, uint8_t left, uint8_t bottom,
                                uint8_t right) {
  const VideoMode* mode = current_mode();
  if (!drawable(mode)) return;
  // Clipping to the grid lets callers pass oversized corners, such as FFh, to mean the last row or
  // column.
  bottom = std::min<uint8_t>(bottom, static_cast<uint8_t>(rows() - 1));
  right = std::min<uint8_t>(right, static_cast<uint8_t>(columns() - 1));
  if (top > bottom || left > right) return;
  const int height = bottom - top + 1;
  // Zero lines, or more than the window holds, clears the whole window: rows 5 to 9 with lines = 0
  // gives lines = 5, so no row has a source left.
  if (lines == 0 || lines > height) lines = static_cast<uint8_t>(height);
  const uint32_t cell_h = char_height();
  const uint32_t width = cell_bytes(*mode);
  const uint32_t page_offset =
      mode->kind == ModeKind::Planar ? static_cast<uint32_t>(bda8(bda::kActivePage)) * mode->page_size : 0;
  const bool planar = mode->kind == ModeKind::Planar;
  shadow_for(*mode).scroll(planar ? bda8(bda::kActivePage) : 0, up, lines, colour, top, left, bottom, right);

  uint8_t fill = colour;
  // Repeats the two-bit colour across the four pixels of a byte: colour 2 becomes AAh. In planar
  // modes the fill byte has no effect, because set/reset supplies the colour.
  if (mode->kind == ModeKind::Cga4) fill = static_cast<uint8_t>((colour & 3) * 0x55);
  if (mode->kind == ModeKind::Cga2) fill = (colour & 1) ? 0xFF : 0x00;

  BiosWindow window(memory_, vga_, *mode);
  if (planar) write_sequencer(VgaSequencer::kMapMask, 0x0F);
  for (int i = 0; i < height; ++i) {
    // Rows are visited in the direction that reads each source before it is overwritten. Scrolling
    // rows 0 to 4 up by 2 copies 2, 3 and 4 to 0, 1 and 2, then blanks 3 and 4. Going the other
    // way would copy rows already replaced.
    const int row = up ? top + i : bottom - i;
    const int from = up ? row + lines : row - lines;
    const bool blank = up ? from > bottom : from < top;
    if (planar) {
      if (blank) {
        write_graphics(VgaGraphics::kMode, 0x00);
        write_graphics(VgaGraphics::kSetReset, static_cast<uint8_t>(colour & 0x0F));
        write_graphics(VgaGraphics::kEnableSetReset, 0x0F);
      } else {
        write_graphics(VgaGraphics::kMode, 0x01);
      }
    }
    for (uint32_t r = 0; r < cell_h; ++r) {
      const uint32_t to_row = row_address(*mode, page_offset, row * cell_h + r) + left * width;
      // A blank row's source lies outside the window and may even be negative, so its address is
      // not worked out.
      const uint32_t from_row = blank ? 0 : row_address(*mode, page_offset, from * cell_h + r) + left * width;
      for (uint32_t b = 0; b < (right - left + 1u) * width; ++b) {
        if (blank) {
          window.write8(to_row + b, fill);
        } else if (planar) {
          window.read8(from_row + b);  // the latches take all four planes
          // Write mode 1 stores the latches and ignores the byte written, so 0 is only a
          // placeholder.
          window.write8(to_row + b, 0);
        } else {
          window.write8(to_row + b, window.read8(from_row + b));
        }
      }
    }
  }
  if (planar) {
    // With set/reset left enabled, later writes in write mode 0 would store the fill colour
    // instead of their own data.
    write_graphics(VgaGraphics::kEnableSetReset, 0x00);
    write_graphics(VgaGraphics::kSetReset, 0x00);
    write_graphics(VgaGraphics::kMode, mode->graphics[VgaGraphics::kMode]);
  }
}

}  // namespace host
