#include "graphics/boxes.h"

#include <algorithm>
#include <array>
#include <utility>

#include "graphics/banked_window.h"
#include "graphics/lines.h"
#include "graphics/write_operations.h"

namespace {

using graphics::Context;

constexpr uint8_t kReplace = 3;
// Bytes moved through the window at a time by the fill.
constexpr uint16_t kRunBytes = 256;

// Writes `count` bytes from `offset` of the window, which shows the right
// bank, under the operation.
void write_run(const Context& c, uint16_t offset, uint16_t count, uint8_t colour, uint8_t operation) {
  std::array<uint8_t, kRunBytes> run;
  const std::span<uint8_t> bytes(run.data(), count);
  const pc::FarPtr at = graphics::window_byte(c.s.video, offset);
  if (graphics::line_reads_old(operation)) {
    c.m.read(at, bytes);
    for (uint8_t& b : bytes) b = graphics::line_pixel(operation, b, colour);
  } else {
    std::fill(bytes.begin(), bytes.end(), colour);
  }
  c.m.write(at, bytes);
}

// Rows `top` to `bottom`, columns `left` to `right`, all inside the clip
// rectangle. The walk goes through memory in order: the window is positioned
// at the first pixel and again only when the walk enters another bank.
void fill_interior(const Context& c, int32_t top, int32_t left, int32_t bottom, int32_t right, uint8_t colour,
                   uint8_t operation) {
  const graphics::VideoState& v = c.s.video;
  const uint32_t step = graphics::bank_bytes(v);
  const graphics::PixelAddress first =
      graphics::pixel_address(v, static_cast<uint16_t>(top), static_cast<uint16_t>(left));
  uint16_t row_bank = first.bank;
  uint32_t row_offset = first.offset;
  uint16_t shown = row_bank;
  graphics::position_window(c, shown);
  const auto width = static_cast<uint32_t>(right - left + 1);

  for (int32_t y = top; y <= bottom; ++y) {
    uint16_t bank = row_bank;
    uint32_t offset = row_offset;
    uint32_t left_in_row = width;
    while (left_in_row > 0) {
      if (offset >= step) {
        bank = static_cast<uint16_t>(bank + offset / step);
        offset %= step;
      }
      if (bank != shown) {
        shown = bank;
        graphics::position_window(c, shown);
      }
      const auto run = static_cast<uint16_t>(std::min({left_in_row, step - offset, uint32_t{kRunBytes}}));
      write_run(c, static_cast<uint16_t>(offset), run, colour, operation);
      offset += run;
      left_in_row -= run;
    }
    // The next row starts one pixel width further on, carried into as many
    // banks as that crosses.
    row_offset += v.width;
    row_bank = static_cast<uint16_t>(row_bank + row_offset / step);
    row_offset %= step;
  }
}

void box(const Context& c, int y1, int x1, int y2, int x2, int border, int fill, int operation, bool filled) {
  auto top = static_cast<int16_t>(y1), left = static_cast<int16_t>(x1);
  auto bottom = static_cast<int16_t>(y2), right = static_cast<int16_t>(x2);
  const auto edge = static_cast<uint8_t>(border);
  const auto op = static_cast<uint8_t>(operation);
  if (top > bottom) std::swap(top, bottom);
  if (left > right) std::swap(left, right);

  const graphics::ClipRect clip = c.s.video.clip;
  if (top > clip.y_max || bottom < clip.y_min || left > clip.x_max || right < clip.x_min) return;
  if (top == bottom) {
    graphics::horizontal_line(c, top, left, right, edge, op);
    return;
  }
  if (left == right) {
    graphics::vertical_line(c, left, top, bottom, edge, op);
    return;
  }
  // Each corner is written twice, once by each of its lines.
  graphics::horizontal_line(c, top, left, right, edge, op);
  graphics::vertical_line(c, right, top, bottom, edge, op);
  graphics::horizontal_line(c, bottom, left, right, edge, op);
  graphics::vertical_line(c, left, top, bottom, edge, op);
  if (!filled) return;

  const int32_t fill_top = std::max<int32_t>(top + 1, clip.y_min);
  const int32_t fill_bottom = std::min<int32_t>(bottom - 1, clip.y_max);
  const int32_t fill_left = std::max<int32_t>(left + 1, clip.x_min);
  const int32_t fill_right = std::min<int32_t>(right - 1, clip.x_max);
  if (fill_top > fill_bottom || fill_left > fill_right) return;
  fill_interior(c, fill_top, fill_left, fill_bottom, fill_right, static_cast<uint8_t>(fill), op);
}

}  // namespace

namespace graphics {

void BOX_256(const Context& c, int y1, int x1, int y2, int x2, int border) {
  box(c, y1, x1, y2, x2, border, 0, kReplace, false);
}

void BOX_256(const Context& c, int y1, int x1, int y2, int x2, int border, int fill) {
  box(c, y1, x1, y2, x2, border, fill, kReplace, true);
}

void BOX_256(const Context& c, int y1, int x1, int y2, int x2, int border, int fill, int operation) {
  box(c, y1, x1, y2, x2, border, fill, operation, true);
}

void BOX_256(const Context& c, int y1, int x1, int y2, int x2, int border, int fill, int operation, int fill_flag) {
  box(c, y1, x1, y2, x2, border, fill, operation, static_cast<uint8_t>(fill_flag) != 0);
}

}  // namespace graphics
