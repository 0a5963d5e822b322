/*
 * Takes a BIOS font into the resident buffer, overwrites single glyphs there and points the BIOS
 * at the buffer through INT 10h. An INIT call comes first: it fills the descriptor, whose height
 * places each glyph and whose address XF_RESET restores. An INIT of either family overwrites the
 * glyphs and descriptor the other left.
 */
#include "graphics/bios_font.h"
#include "pc/interrupts.h"

#include <algorithm>
#include <array>

namespace {

using pc::kVideo;
constexpr uint8_t kGraphicsFont = 0x01;  // the font of INT 43h
constexpr uint8_t kUpperHalfFont = 0x00;  // the font of INT 1Fh
// Bytes carried from one place of PC memory to another at a time.
constexpr uint16_t kCopyChunk = 256;

int16_t take_copy(const graphics::Context& c, uint8_t which, uint16_t glyphs) {
  pc::Regs r;
  r.ax = 0x1130;
  r.set_bh(which);
  c.m.intr(kVideo, r);
  // Filled even when there is no buffer, so the returned height and XF_RESET's address hold all
  // the same.
  graphics::FontDescriptor& f = c.s.font;
  f.previous = pc::FarPtr{r.es, r.bp};
  f.height = r.cx;
  f.copy_size = static_cast<uint16_t>(r.cx * glyphs);
  f.last_row = r.dl();

  const pc::FarPtr buffer = graphics::font_buffer(c.m);
  if (!buffer.is_null()) {
    // A 16-row font gives 16 x 256 = 4096 bytes, exactly the buffer; of a taller one the last
    // glyphs are cut off.
    const uint16_t size = std::min(f.copy_size, graphics::kFontBufferBytes);
    std::array<uint8_t, kCopyChunk> chunk;
    for (uint16_t done = 0; done < size;) {
      const auto n = static_cast<uint16_t>(std::min<uint16_t>(kCopyChunk, static_cast<uint16_t>(size - done)));
      const std::span<uint8_t> part(chunk.data(), n);
      c.m.read(f.previous + done, part);
      c.m.write(buffer + done, part);
      done = static_cast<uint16_t>(done + n);
    }
  }
  return static_cast<int16_t>(f.height);
}

void put_glyph(const graphics::Context& c, uint16_t slot, std::span<const uint8_t> glyph) {
  const pc::FarPtr buffer = graphics::font_buffer(c.m);
  // The product is taken in 32 bits so that a wrapped slot cannot come back into the buffer: code
  // 127 in XF_LOAD gives slot 65535, at height 8 offset 524280, which is dropped.
  const uint32_t at = static_cast<uint32_t>(slot) * c.s.font.height;
  if (buffer.is_null() || at >= graphics::kFontBufferBytes) return;
  const std::size_t n = std::min<std::size_t>(glyph.size(), graphics::kFontBufferBytes - at);
  c.m.write(buffer + static_cast<uint16_t>(at), glyph.first(n));
}

void set_upper_half_font(const graphics::Context& c, pc::FarPtr font) {
  pc::Regs r;
  r.ax = 0x1120;
  r.es = font.seg;
  r.bp = font.off;
  c.m.intr(kVideo, r);
}

}  // namespace

namespace graphics {

pc::FarPtr font_buffer(pc::Machine& m) { return m.resident(kFontBufferBytes); }

int16_t GF_INIT(const graphics::Context& c) { return take_copy(c, kGraphicsFont, 256); }

void GF_LOAD(const graphics::Context& c, int code, std::span<const uint8_t> glyph) {
  put_glyph(c, static_cast<uint8_t>(code), glyph);
}

void GF_STARTUP(const graphics::Context& c) {
  const pc::FarPtr buffer = graphics::font_buffer(c.m);
  if (buffer.is_null()) return;  // nothing to install: the BIOS keeps its own font
  pc::Regs r;
  r.ax = 0x1121;
  r.set_bl(0x00);  // screen rows in DL
  r.cx = c.s.font.height;
  // The BIOS reported the last row's number, but the install call takes a count: 29 becomes 30.
  r.set_dl(static_cast<uint8_t>(c.s.font.last_row + 1));
  r.es = buffer.seg;
  r.bp = buffer.off;
  c.m.intr(kVideo, r);
}

int16_t XF_INIT(const graphics::Context& c) { return take_copy(c, kUpperHalfFont, 128); }

void XF_LOAD(const graphics::Context& c, int code, std::span<const uint8_t> glyph) {
  // Codes below 128 wrap to slots far past the buffer and are dropped there.
  put_glyph(c, static_cast<uint16_t>(static_cast<uint8_t>(code) - 128), glyph);
}

void XF_STARTUP(const graphics::Context& c) {
  const pc::FarPtr buffer = graphics::font_buffer(c.m);
  if (buffer.is_null()) return;
  set_upper_half_font(c, buffer);
}

// Needs no buffer, but does need an earlier INIT: until then the kept address is 0:0.
void XF_RESET(const graphics::Context& c) { set_upper_half_font(c, c.s.font.previous); }

}  // namespace graphics
