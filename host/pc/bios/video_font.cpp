// The video BIOS's character generator (AH=11h): fonts loaded into the font
// blocks of plane 2 for the text modes, the graphics fonts at INT 1Fh and
// INT 43h, and the font information with pointers into the ROM.
#include <algorithm>
#include <vector>

#include "host/pc/bios/bda.h"
#include "host/pc/bios/rom_fonts.h"
#include "host/pc/bios/video_bios.h"
#include "host/pc/bios/video_modes.h"
#include "host/pc/bios/video_rom.h"
#include "host/pc/machine/memory.h"
#include "host/pc/video/vga.h"

namespace host {

namespace {

constexpr uint32_t kSlotBytes = 32;  // each character's place in a font block
constexpr uint32_t kPlane2Window = 0xA0000;

uint32_t block_offset(uint8_t block) { return static_cast<uint32_t>((block & 3) << 14 | (block & 4) << 11); }

// AX=1121h-1124h BL: the rows on screen, or DL's count.
uint8_t rows_for(uint8_t row_code, uint8_t dl) {
  switch (row_code) {
    case 0x01: return 14;
    case 0x02: return 25;
    case 0x03: return 43;
    default: return dl;
  }
}

}  // namespace

void VideoBios::character_generator(pc::Regs& r) {
  switch (r.al()) {
    case 0x00:
    case 0x10: load_user_font(r); break;
    case 0x01:
    case 0x11:
      load_font(r.bl(), kRomFont8x14, 0, 256, 14);
      if (r.al() & 0x10) recalculate_rows(14);
      break;
    case 0x02:
    case 0x12:
      load_font(r.bl(), kRomFont8x8, 0, 256, 8);
      if (r.al() & 0x10) recalculate_rows(8);
      break;
    case 0x04:
    case 0x14:
      load_font(r.bl(), kRomFont8x16, 0, 256, 16);
      if (r.al() & 0x10) recalculate_rows(16);
      break;
    case 0x03: write_sequencer(VgaSequencer::kCharMap, r.bl()); break;
    case 0x20: set_vector(0x1F, pc::FarPtr{r.es, r.bp}); break;
    case 0x21: set_graphics_font(pc::FarPtr{r.es, r.bp}, r.cx, r.bl(), r.dl()); break;
    case 0x22: set_graphics_font(video_rom::font(14), 14, r.bl(), r.dl()); break;
    case 0x23: set_graphics_font(video_rom::font(8), 8, r.bl(), r.dl()); break;
    case 0x24: set_graphics_font(video_rom::font(16), 16, r.bl(), r.dl()); break;
    case 0x30: font_information(r); break;
    default: break;
  }
}

// AX=1100h/1110h: CX characters of BH bytes from ES:BP, the first being DX,
// into block BL.
void VideoBios::load_user_font(pc::Regs& r) {
  const uint8_t bytes_per_char = r.bh();
  const uint16_t count = std::min<uint16_t>(r.cx, 256);
  if (bytes_per_char == 0 || bytes_per_char > kSlotBytes || r.dx >= 256) return;
  std::vector<uint8_t> glyphs(static_cast<size_t>(count) * bytes_per_char);
  for (size_t i = 0; i < glyphs.size(); ++i) glyphs[i] = memory_.read8((pc::FarPtr{r.es, r.bp} + static_cast<uint16_t>(i)).linear());
  load_font(r.bl(), glyphs, r.dx, count, bytes_per_char);
  if (r.al() & 0x10) recalculate_rows(bytes_per_char);
}

// Plane 2 alone at A0000h, without odd/even or chaining, as the glyphs are
// written; then the five registers as they were.
void VideoBios::load_font(uint8_t block, std::span<const uint8_t> glyphs, uint16_t first, uint16_t count,
                          uint8_t bytes_per_char) {
  const uint8_t map_mask = read_sequencer(VgaSequencer::kMapMask);
  const uint8_t memory_mode = read_sequencer(VgaSequencer::kMemoryMode);
  const uint8_t read_map = read_graphics(VgaGraphics::kReadMap);
  const uint8_t gfx_mode = read_graphics(VgaGraphics::kMode);
  const uint8_t misc = read_graphics(VgaGraphics::kMisc);
  write_sequencer(VgaSequencer::kMapMask, 0x04);
  write_sequencer(VgaSequencer::kMemoryMode, static_cast<uint8_t>((memory_mode | 0x04) & ~0x08));
  write_graphics(VgaGraphics::kReadMap, 0x02);
  write_graphics(VgaGraphics::kMode, 0x00);
  write_graphics(VgaGraphics::kMisc, 0x04);

  const uint32_t base = kPlane2Window + block_offset(block & 7);
  for (uint32_t i = 0; i < count && first + i < 256; ++i)
    for (uint32_t b = 0; b < bytes_per_char && (i * bytes_per_char + b) < glyphs.size(); ++b)
      memory_.write8(base + (first + i) * kSlotBytes + b, glyphs[i * bytes_per_char + b]);

  write_sequencer(VgaSequencer::kMapMask, map_mask);
  write_sequencer(VgaSequencer::kMemoryMode, memory_mode);
  write_graphics(VgaGraphics::kReadMap, read_map);
  write_graphics(VgaGraphics::kMode, gfx_mode);
  write_graphics(VgaGraphics::kMisc, misc);
}

// AX=111xh after a text mode set: the character height becomes the font's,
// and the rows as many as the mode's scan lines hold; the cursor takes the
// last two lines of the new cell.
void VideoBios::recalculate_rows(uint8_t height) {
  const VideoMode* mode = current_mode();
  if (!mode || !mode->text() || height == 0) return;
  const int rows = std::max(1, mode->height / height);
  const int display_end = rows * height - 1;

  write_crtc(VgaCrtc::kMaxScanLine, static_cast<uint8_t>((read_crtc(VgaCrtc::kMaxScanLine) & 0xE0) | (height - 1)));
  const uint8_t retrace_end = read_crtc(VgaCrtc::kVerticalRetraceEnd);
  write_crtc(VgaCrtc::kVerticalRetraceEnd, static_cast<uint8_t>(retrace_end & 0x7F));
  const uint8_t overflow = read_crtc(VgaCrtc::kOverflow);
  write_crtc(VgaCrtc::kOverflow, static_cast<uint8_t>((overflow & ~0x42) | ((display_end >> 7) & 0x02) | ((display_end >> 3) & 0x40)));
  write_crtc(VgaCrtc::kVerticalRetraceEnd, retrace_end);
  write_crtc(VgaCrtc::kVerticalDisplayEnd, static_cast<uint8_t>(display_end));
  const auto start = static_cast<uint8_t>(height > 1 ? height - 2 : 0), end = static_cast<uint8_t>(height - 1);
  write_crtc(VgaCrtc::kCursorStart, start);
  write_crtc(VgaCrtc::kCursorEnd, end);

  set_bda16(bda::kCursorShape, static_cast<uint16_t>(start << 8 | end));
  set_bda8(bda::kRowsMinus1, static_cast<uint8_t>(rows - 1));
  set_bda16(bda::kCharHeight, height);
  set_bda16(bda::kPageSize, static_cast<uint16_t>(rows * columns() * 2));
}

// AX=1121h-1124h: INT 43h takes the font for the graphics modes.
void VideoBios::set_graphics_font(pc::FarPtr font, uint16_t bytes_per_char, uint8_t row_code, uint8_t dl) {
  set_vector(0x43, font);
  const uint8_t rows = rows_for(row_code, dl);
  set_bda8(bda::kRowsMinus1, static_cast<uint8_t>(rows > 0 ? rows - 1 : 0));
  set_bda16(bda::kCharHeight, bytes_per_char);
}

// AX=1130h: ES:BP of the font BH names, CX bytes per character of the mode
// in force, DL its last row.
void VideoBios::font_information(pc::Regs& r) {
  pc::FarPtr font{r.es, r.bp};
  switch (r.bh()) {
    case 0x00: font = vector(0x1F); break;
    case 0x01: font = vector(0x43); break;
    case 0x02: font = video_rom::font(14); break;
    case 0x03: font = video_rom::font(8); break;
    case 0x04: font = video_rom::font(8) + 128 * 8; break;
    case 0x05:
    case 0x07: font = video_rom::at(video_rom::kNoAlternates); break;
    case 0x06: font = video_rom::font(16); break;
    default: break;
  }
  r.es = font.seg;
  r.bp = font.off;
  r.cx = char_height();
  r.set_dl(bda8(bda::kRowsMinus1));
}

}  // namespace host
