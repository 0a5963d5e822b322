// Where the pixel calibration screen puts its texts, by the resolution the
// targets are shown in: fonts, pixel rows, and the x that centres a text.
#pragma once

#include <cstdint>

#include "graphics/font_files.h"

namespace calibration {

// The three glyph files the screen writes with.
enum class PixelFont : uint8_t { k15, k24, k48 };

struct PixelLayout {
  bool short_prompts;   // 320 x 200: the short prompts, the mode and its size and colours on two lines
  PixelFont heading_font;
  int heading_y, heading_width;  // width: pixels a heading character takes, gap included
  PixelFont description_font;
  int description_y, second_description_y;  // the second line only in 320 x 200 (else -1)
  int description_width;
  PixelFont help_font;
  int help_y, help_bottom, help_width;
  int message_y1, message_y2, message_y3, message_bottom;
  PixelFont message_font;
  int message_width;
};

// The layout of W x H pixels; resolutions other than the five of the screen
// take the nearest one below (the 640-wide layout for anything smaller than
// 800 x 600 but larger than 320 x 200).
PixelLayout pixel_layout(int width, int height);

// Left x of a text of `characters` characters of `width` pixels each,
// centred in `screen_width`: trunc((W - n x width) / 2), towards zero.
constexpr int centred_x(int screen_width, int characters, int width) {
  return (screen_width - characters * width) / 2;
}

const graphics::FileFont& file_font(PixelFont f);
// Pixels across and down one character cell of a font.
int font_cell_width(PixelFont f);
int font_cell_height(PixelFont f);

}  // namespace calibration
