#include "graphics/graphics_text.h"

#include <algorithm>

#include "graphics/banked_window.h"
#include "graphics/font_files.h"
#include "graphics/write_operations.h"
#include "pc/dos_calls.h"

namespace {

using graphics::Context;

void write_text_pixel(const Context& c, uint16_t y, uint16_t x, uint8_t colour, uint8_t operation) {
  const graphics::VideoState& v = c.s.video;
  const graphics::PixelAddress a = graphics::pixel_address(v, y, x);
  graphics::position_window(c, a.bank);
  const pc::FarPtr at = graphics::window_byte(v, a.offset);
  const uint8_t old = graphics::text_reads_old(operation) ? c.m.peek8(at) : 0;
  uint8_t value = 0;
  if (graphics::text_pixel(operation, old, colour, value)) c.m.poke8(at, value);
}

// Reads the glyph of `code` into the glyph buffer; false when DOS refused
// the seek or the read. Bytes a short file did not give read as 0.
bool read_glyph(const Context& c, const graphics::FileFont& font, uint16_t handle, uint8_t code) {
  const pc::DosResult moved =
      pc::dos_seek(c.m, handle, static_cast<int32_t>(graphics::glyph_offset(font, code)), pc::kSeekFromStart);
  if (!moved.ok()) return false;
  const std::span<uint8_t> glyph(c.s.glyph.data(), font.bytes_per_glyph);
  const pc::DosResult read = pc::dos_read(c.m, handle, glyph);
  if (!read.ok()) return false;
  const std::size_t got = std::min<std::size_t>(read.value, glyph.size());
  std::fill(glyph.begin() + static_cast<std::ptrdiff_t>(got), glyph.end(), uint8_t{0});
  return true;
}

void draw_text(const Context& c, const graphics::FileFont& font, int handle, int y, int x, int gap, int foreground,
               int background, int operation, std::string_view text) {
  const auto file = static_cast<uint16_t>(handle);
  const auto top = static_cast<uint16_t>(y);
  const auto spacing = static_cast<int16_t>(gap);
  const auto fg = static_cast<uint8_t>(foreground);
  const auto bg = static_cast<uint8_t>(background);
  const auto op = static_cast<uint8_t>(operation);
  auto left = static_cast<uint16_t>(x);

  // What the pixels will say, for a display that cannot read them back.
  pc::ScreenNote note;
  note.x = static_cast<int16_t>(x);
  note.y = static_cast<int16_t>(y);
  note.width = static_cast<uint8_t>(font.cell_width + spacing);
  note.height = static_cast<uint8_t>(font.rows);
  note.colour = fg;
  note.text = text;
  c.m.note(note);

  for (char ch : text) {
    if (!read_glyph(c, font, file, static_cast<uint8_t>(ch))) return;  // characters drawn so far stay
    const uint8_t* row_bits = c.s.glyph.data();
    for (uint16_t r = 0; r < font.rows; ++r, row_bits += font.bytes_per_row) {
      const auto py = static_cast<uint16_t>(top + r);
      auto px = left;
      uint8_t budget = font.cell_width;
      for (uint8_t b = 0; b < font.bytes_per_row && budget > 0; ++b) {
        const uint8_t bits = std::min<uint8_t>(8, budget);
        for (uint8_t i = 0; i < bits; ++i, ++px) {
          const bool set = (row_bits[b] & (0x80u >> i)) != 0;
          write_text_pixel(c, py, px, set ? fg : bg, op);
        }
        budget = static_cast<uint8_t>(budget - bits);
      }
      for (int16_t g = 0; g < spacing; ++g, ++px) write_text_pixel(c, py, px, bg, op);
    }
    left = static_cast<uint16_t>(left + font.cell_width + spacing);
  }
}

}  // namespace

namespace graphics {

void ASC15(const Context& c, int handle, bool, int y, int x, int gap, int foreground, int background, int operation,
           std::string_view text) {
  draw_text(c, graphics::kFont15, handle, y, x, gap, foreground, background, operation, text);
}

void ASC24(const Context& c, int handle, bool, int y, int x, int gap, int foreground, int background, int operation,
           std::string_view text) {
  draw_text(c, graphics::kFont24, handle, y, x, gap, foreground, background, operation, text);
}

void ASC48(const Context& c, int handle, bool, int y, int x, int gap, int foreground, int background, int operation,
           std::string_view text) {
  draw_text(c, graphics::kFont48, handle, y, x, gap, foreground, background, operation, text);
}

}  // namespace graphics
