// Text modes as the display draws them: each character cell's scan line
// from the glyph in plane 2, in the font block the attribute's bit 3 picks.
#include <algorithm>
#include <array>

#include "host/pc/video/display_frame.h"
#include "host/pc/video/screen_snapshot.h"
#include "host/pc/video/vga.h"

namespace host {

namespace {

constexpr uint32_t kSlotBytes = 32;

uint32_t block_offset(uint8_t block) { return static_cast<uint32_t>((block & 3) << 14 | (block & 4) << 11); }

bool line_graphics_char(uint8_t ch) { return ch >= 0xC0 && ch <= 0xDF; }

}  // namespace

Frame display_text(const Vga& vga) {
  const VgaCrtc& crtc = vga.crtc();
  const VgaAttribute& attr = vga.attribute();
  const VgaSequencer& seq = vga.sequencer();

  const int columns = std::max(1, crtc.columns());
  const int height = std::max(1, crtc.char_height());
  const int dots = seq.nine_dot() ? 9 : 8;
  Frame frame;
  frame.width = columns * dots;
  frame.height = std::max(1, crtc.visible_lines());
  frame.pixels.resize(static_cast<size_t>(frame.width) * static_cast<size_t>(frame.height));

  std::array<Rgb, 16> colours{};
  for (uint8_t i = 0; i < 16; ++i) {
    const VgaDac::Colour& c = vga.dac().colour(static_cast<uint8_t>(attr.dac_index(i & attr.plane_enable()) & vga.dac().mask()));
    colours[i] = Rgb{dac_to_8bit(c.r), dac_to_8bit(c.g), dac_to_8bit(c.b)};
  }
  const uint32_t font_a = block_offset(seq.font_block_a()), font_b = block_offset(seq.font_block_b());
  const int pitch = crtc.row_pitch() > 0 ? crtc.row_pitch() : columns;
  const uint32_t start = crtc.start_address();
  const bool blink = attr.blink(), nine_dot = dots == 9;
  const int underline = crtc.underline_scan();

  for (int y = 0; y < frame.height; ++y) {
    const int row = y / height, scan = y % height;
    Rgb* out = &frame.pixels[static_cast<size_t>(y) * static_cast<size_t>(frame.width)];
    for (int col = 0; col < columns; ++col) {
      // A character position is a word: the character in plane 0, its
      // attribute in plane 1.
      const uint32_t at = (start + static_cast<uint32_t>(row * pitch + col)) * 2;
      const uint8_t ch = vga.plane_byte(0, at), a = vga.plane_byte(1, at);
      const Rgb fg = colours[a & 0x0F];
      const Rgb bg = colours[blink ? (a >> 4) & 0x07 : a >> 4];
      uint32_t bits = vga.plane_byte(2, ((a & 0x08) ? font_a : font_b) + ch * kSlotBytes + static_cast<uint32_t>(scan));
      bits <<= 1;  // the 9th dot: blank, or the 8th again for line-graphics characters
      if (nine_dot && attr.line_graphics() && line_graphics_char(ch)) bits |= (bits >> 1) & 1;
      if (attr.mono_emulation() && scan == underline && (a & 0x07) == 0x01 && (a & 0x70) == 0) bits = 0x1FF;
      for (int d = 0; d < dots; ++d) *out++ = ((bits >> (8 - d)) & 1) ? fg : bg;
    }
  }
  return frame;
}

}  // namespace host
