#include "graphics/graphics_text.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <span>

#include "graphics/banked_window.h"
#include "graphics/font_files.h"
#include "graphics/write_operations.h"
#include "pc/dos_calls.h"

namespace {

using graphics::Context;

// Pixels of a glyph row are gathered up to a whole row of the widest cell a
// font may have, and written a run at a time: as many as lie side by side
// in one bank, up to kRunPixels where the old values are needed.
constexpr uint16_t kRowPixels = 256;
constexpr uint16_t kRunPixels = 64;

// Eight pixels in one 64-bit word, the first in the lowest byte (the
// order they have in memory on the PC).
static_assert(std::endian::native == std::endian::little);
constexpr uint64_t kEachByte = 0x0101010101010101ull;

// The pixels of a glyph byte, bit 7 the leftmost: FFh where a bit is set,
// 00h where not. Byte i of the word keeps bit 7 - i of the glyph byte;
// adding 7Fh carries into its top bit just where that bit was set, without
// reaching the next byte.
constexpr uint64_t pixel_mask(uint8_t byte) {
  const uint64_t picked = (byte * kEachByte) & 0x0102040810204080ull;
  const uint64_t set = ((picked + 0x7F7F7F7F7F7F7F7Full) >> 7) & kEachByte;
  return set * 0xFF;
}
static_assert(pixel_mask(0x80) == 0xFF && pixel_mask(0x01) == 0xFF00000000000000ull && pixel_mask(0xA5) == 0xFF00FF0000FF00FFull);

// The new values of `count` pixels under an operation that writes every
// one of them, from their old values (where it reads them) and colours.
template <uint8_t Operation>
void combine(uint8_t* values, const uint8_t* colours, uint16_t count) {
  for (uint16_t i = 0; i < count; ++i) graphics::text_pixel(Operation, values[i], colours[i], values[i]);
}

// Writes `count` text pixels from `offset` of the window, which shows the
// right bank, under the operation: each pixel is read and written as it
// would be alone (read only where the operation looks at the old value,
// written only where the operation changes it), the written ones in pieces
// of neighbours.
void write_text_run(const Context& c, uint16_t offset, const uint8_t* colours, uint16_t count, uint8_t operation) {
  const pc::FarPtr at = graphics::window_byte(c.s.video, offset);
  if (operation == 3 || operation > 6) {  // the colours themselves
    c.m.write(at, std::span<const uint8_t>(colours, count));
    return;
  }
  if (operation == 5) {  // the colours but 0, which leaves the pixel alone: the runs between
    for (uint16_t i = 0; i < count;) {
      while (i < count && colours[i] == 0) ++i;
      uint16_t end = i;
      while (end < count && colours[end] != 0) ++end;
      if (end > i) c.m.write(at + i, std::span<const uint8_t>(colours + i, static_cast<std::size_t>(end - i)));
      i = end;
    }
    return;
  }
  std::array<uint8_t, kRunPixels> values{};
  if (graphics::text_reads_old(operation)) c.m.read(at, std::span<uint8_t>(values.data(), count));
  switch (operation) {
    case 0: combine<0>(values.data(), colours, count); break;
    case 1: combine<1>(values.data(), colours, count); break;
    case 2: combine<2>(values.data(), colours, count); break;
    case 4: combine<4>(values.data(), colours, count); break;
    case 6: {
      // Some pixels stay as they are: the others go in pieces.
      std::array<bool, kRunPixels> written{};
      for (uint16_t i = 0; i < count; ++i)
        written[i] = graphics::text_pixel(operation, values[i], colours[i], values[i]);
      for (uint16_t i = 0; i < count;) {
        uint16_t end = i;
        while (end < count && written[end]) ++end;
        if (end > i) c.m.write(at + i, std::span<const uint8_t>(values.data() + i, static_cast<std::size_t>(end - i)));
        i = static_cast<uint16_t>(end + 1);
      }
      return;
    }
    default: break;
  }
  c.m.write(at, std::span<const uint8_t>(values.data(), count));
}

// The text pixels of row `y` from column `x` on, one after another: split
// where a bank ends, or where the 16-bit column wraps to 0.
void write_text_pixels(const Context& c, uint16_t y, uint16_t x, const uint8_t* colours, uint16_t count,
                       uint8_t operation) {
  const graphics::VideoState& v = c.s.video;
  const uint32_t step = graphics::bank_bytes(v);
  uint16_t done = 0;
  while (done < count) {
    const auto px = static_cast<uint16_t>(x + done);
    const graphics::PixelAddress a = graphics::pixel_address(v, y, px);
    const uint32_t room = std::min(step - a.offset, uint32_t{0x10000} - px);
    const auto run = static_cast<uint16_t>(std::min<uint32_t>({uint32_t{count} - done, room, uint32_t{kRunPixels}}));
    graphics::position_window(c, a.bank);
    write_text_run(c, a.offset, colours + done, run, operation);
    done = static_cast<uint16_t>(done + run);
  }
}

// Reads the glyph of `code` into the glyph buffer; false when DOS refused
// the seek or the read. Bytes a short file did not give read as 0.
bool read_glyph(const Context& c, const graphics::FileFont& font, uint16_t handle, uint8_t code) {
  // Code 65 in the 24-row font starts at (65 - 32) x 48 = 1584. Code 10 gives 65514 x 48 =
  // 3144672, where a read that brings no bytes leaves a blank cell.
  const pc::DosResult moved =
      pc::dos_seek(c.m, handle, static_cast<int32_t>(graphics::glyph_offset(font, code)), pc::kSeekFromStart);
  if (!moved.ok()) return false;
  const std::span<uint8_t> glyph(c.s.glyph.data(), font.bytes_per_glyph);
  const pc::DosResult read = pc::dos_read(c.m, handle, glyph);
  if (!read.ok()) return false;
  const std::size_t got = std::min<std::size_t>(read.value, glyph.size());
  // Without this, bits of the character before would show in the part not read.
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
  // Eight pixels of the background, and the bits that turn the background
  // into the foreground.
  const uint64_t backgrounds = bg * kEachByte;
  const uint64_t flips = static_cast<uint64_t>(fg ^ bg) * kEachByte;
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
      // The glyph's pixels of the row, then its gap, handed on together as
      // far as the buffer holds them.
      const auto py = static_cast<uint16_t>(top + r);
      std::array<uint8_t, kRowPixels> colours;
      uint16_t gathered = 0;
      uint8_t budget = font.cell_width;
      for (uint8_t b = 0; b < font.bytes_per_row && budget > 0; ++b) {
        // All eight pixels go in; those past the cell are written over by
        // what follows (the gap, the next glyph) or never handed on.
        const uint8_t bits = std::min<uint8_t>(8, budget);
        const uint64_t eight = backgrounds ^ (flips & pixel_mask(row_bits[b]));
        std::memcpy(colours.data() + gathered, &eight, sizeof eight);
        gathered = static_cast<uint16_t>(gathered + bits);
        budget = static_cast<uint8_t>(budget - bits);
      }
      auto px = left;
      for (int32_t gap_left = spacing; gap_left > 0 || gathered > 0;) {
        const auto fill = static_cast<uint16_t>(std::min<int32_t>(gap_left, kRowPixels - gathered));
        std::fill_n(colours.begin() + gathered, fill, bg);
        gathered = static_cast<uint16_t>(gathered + fill);
        gap_left -= fill;
        write_text_pixels(c, py, px, colours.data(), gathered, op);
        px = static_cast<uint16_t>(px + gathered);
        gathered = 0;
      }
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

// The 48 rows of 3 bytes fill the 144-byte glyph buffer exactly, so a larger font needs a larger
// buffer.
void ASC48(const Context& c, int handle, bool, int y, int x, int gap, int foreground, int background, int operation,
           std::string_view text) {
  draw_text(c, graphics::kFont48, handle, y, x, gap, foreground, background, operation, text);
}

}  // namespace graphics
