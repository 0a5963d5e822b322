/*
 * Supplies the pixel screen's fixed text positions and fonts, chosen by screen width in five
 * bands, and turns a font choice into its file font and cell size.
 */
#include "calibration/pixel_layout.h"

#include "graphics/font_files.h"

namespace calibration {

PixelLayout pixel_layout(int width, int height) {
  if (width <= 320) {
    // Message line 1 stands 50 rows below the line of size and colours at y 48.
    return PixelLayout{true, PixelFont::k15, 32, 9, PixelFont::k15, 48, 64, 8,
                       PixelFont::k15, 152, 168, 8, 98, 114, 130, 146, PixelFont::k15, 8};
  }
  // Only this band uses the height: at 640 x 480 the help rows are 400 and 416, at 640 x 400 they
  // are 320 and 336.
  if (width < 800) {
    // 640 x 400 and 640 x 480: the help 80 rows above the bottom.
    return PixelLayout{false, PixelFont::k24, 100, 13, PixelFont::k15, 150, -1, 8,
                       PixelFont::k15, height - 80, height - 64, 8, 200, 216, 232, 248, PixelFont::k15, 8};
  }
  if (width < 1024) {
    return PixelLayout{false, PixelFont::k48, 100, 25, PixelFont::k24, 180, -1, 12,
                       PixelFont::k24, 476, 500, 12, 260, 290, 320, 350, PixelFont::k24, 12};
  }
  if (width < 1280) {
    return PixelLayout{false, PixelFont::k48, 160, 25, PixelFont::k24, 240, -1, 12,
                       PixelFont::k24, 644, 668, 12, 320, 350, 380, 410, PixelFont::k24, 12};
  }
  // Every width from 1280 up lands here, with the help fixed at rows 900 and 924 whatever the
  // height.
  return PixelLayout{false, PixelFont::k48, 200, 25, PixelFont::k24, 280, -1, 12,
                     PixelFont::k24, 900, 924, 12, 360, 390, 420, 450, PixelFont::k24, 12};
}

// Any value other than k15 and k24 gets the 48 font, so a new PixelFont needs its own case.
const graphics::FileFont& file_font(PixelFont f) {
  switch (f) {
    case PixelFont::k15: return graphics::kFont15;
    case PixelFont::k24: return graphics::kFont24;
    default: return graphics::kFont48;
  }
}

int font_cell_width(PixelFont f) { return file_font(f).cell_width; }
int font_cell_height(PixelFont f) { return file_font(f).rows; }

}  // namespace calibration
