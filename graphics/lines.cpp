/*
 * Draws lines into banked video memory as runs of single pixels. LINE_256 narrows its arguments
 * and picks a straight run or a stepped walk; all three paths clip first and end in write_pixel.
 * The clip rectangle and window position come from the video state record, so a mode must have
 * been set before.
 */
#include "graphics/lines.h"

#include <utility>

#include "graphics/banked_window.h"
#include "graphics/write_operations.h"

namespace graphics {

namespace {

// Callers clip first, because the 16-bit casts would turn row -1 into 65535. The window has to be
// in place before the peek, which uses the same address as the poke.
void write_pixel(const Context& c, int32_t y, int32_t x, uint8_t colour, uint8_t operation) {
  const VideoState& v = c.s.video;
  const PixelAddress a = pixel_address(v, static_cast<uint16_t>(y), static_cast<uint16_t>(x));
  position_window(c, a.bank);
  const pc::FarPtr at = window_byte(v, a.offset);
  const uint8_t old = line_reads_old(operation) ? c.m.peek8(at) : 0;
  c.m.poke8(at, line_pixel(operation, old, colour));
}

bool inside_clip(const ClipRect& clip, int32_t y, int32_t x) {
  return x >= clip.x_min && x <= clip.x_max && y >= clip.y_min && y <= clip.y_max;
}

// The longer axis steps every time, while e gathers the shorter distance until it passes half.
// With dx 4 and dy 2 the rows are 0, 0, 1, 1, 2; walked from the other end the ties give 0, 1, 1,
// 2, 2 over the same columns, so an XOR line is fully erased only with its ends in the same order.
void general_line(const Context& c, int32_t y1, int32_t x1, int32_t y2, int32_t x2, uint8_t colour,
                  uint8_t operation) {
  const ClipRect clip = c.s.video.clip;
  const int32_t sx = x2 >= x1 ? 1 : -1;
  const int32_t sy = y2 >= y1 ? 1 : -1;
  const int32_t dx = x2 >= x1 ? x2 - x1 : x1 - x2;
  const int32_t dy = y2 >= y1 ? y2 - y1 : y1 - y2;
  int32_t x = x1, y = y1, e = 0;
  if (dx >= dy) {
    for (int32_t n = 0; n <= dx; ++n) {
      if (inside_clip(clip, y, x)) write_pixel(c, y, x, colour, operation);
      x += sx;
      e += dy;
      if (e > dx / 2) {  // a tie keeps the row
        y += sy;
        e -= dx;
      }
    }
  } else {
    for (int32_t n = 0; n <= dy; ++n) {
      if (inside_clip(clip, y, x)) write_pixel(c, y, x, colour, operation);
      y += sy;
      e += dx;
      if (e > dy / 2) {
        x += sx;
        e -= dy;
      }
    }
  }
}

}  // namespace

void horizontal_line(const Context& c, int16_t y, int16_t x1, int16_t x2, uint8_t colour, uint8_t operation) {
  const ClipRect clip = c.s.video.clip;
  if (y < clip.y_min || y > clip.y_max) return;
  if (x1 > x2) std::swap(x1, x2);
  // A run wholly outside the rectangle leaves from greater than to, and the loop draws nothing.
  const int32_t from = x1 < clip.x_min ? clip.x_min : x1;
  const int32_t to = x2 > clip.x_max ? clip.x_max : x2;
  for (int32_t x = from; x <= to; ++x) write_pixel(c, y, x, colour, operation);
}

void vertical_line(const Context& c, int16_t x, int16_t y1, int16_t y2, uint8_t colour, uint8_t operation) {
  const ClipRect clip = c.s.video.clip;
  if (x < clip.x_min || x > clip.x_max) return;
  if (y1 > y2) std::swap(y1, y2);
  const int32_t from = y1 < clip.y_min ? clip.y_min : y1;
  const int32_t to = y2 > clip.y_max ? clip.y_max : y2;
  for (int32_t y = from; y <= to; ++y) write_pixel(c, y, x, colour, operation);
}

void LINE_256(const graphics::Context& c, int y1, int x1, int y2, int x2, int colour, int operation) {
  const auto ya = static_cast<int16_t>(y1), xa = static_cast<int16_t>(x1);
  const auto yb = static_cast<int16_t>(y2), xb = static_cast<int16_t>(x2);
  const auto col = static_cast<uint8_t>(colour);
  const auto op = static_cast<uint8_t>(operation);
  // Compared after narrowing; a single point goes this way and is written once.
  if (ya == yb)
    graphics::horizontal_line(c, ya, xa, xb, col, op);
  else if (xa == xb)
    graphics::vertical_line(c, xa, ya, yb, col, op);
  else
    graphics::general_line(c, ya, xa, yb, xb, col, op);
}

}  // namespace graphics
