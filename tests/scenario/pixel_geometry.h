// Where the pixel calibration screen of W x H pixels puts what a session
// touches: the target boxes, and the "[ESC]" label of the touch test.
#pragma once

#include <utility>

namespace pixel_test {

// Where the screen of W x H pixels puts what a script touches.
struct PixelGeometry {
  int width, height;
};

// Top-left pixel of target n's 17 x 33 box.
inline std::pair<int, int> target_box(const PixelGeometry& g, int n) {
  const int W = g.width, H = g.height;
  switch (n) {
    case 1: return {0, 0};
    case 2: return {W - 17, 0};
    case 3: return {W - 17, H - 33};
    case 4: return {0, H - 33};
    case 5: return {W / 2 - 9, 0};
    case 6: return {W - 17, H / 2 - 17};
    case 7: return {W / 2 - 9, H - 33};
    default: return {0, H / 2 - 17};
  }
}

// The glass position of the middle of a pixel.
inline std::pair<double, double> glass(const PixelGeometry& g, double x, double y) {
  return {(x + 0.5) / g.width, (y + 0.5) / g.height};
}

// The help line's top row and its characters' width, by layout.
struct HelpPlace {
  int y, width, height;
};
inline HelpPlace help_place(const PixelGeometry& g) {
  if (g.width == 320) return {152, 8, 15};
  if (g.width == 640) return {g.height - 80, 8, 15};
  if (g.width == 800) return {476, 12, 24};
  if (g.width == 1024) return {644, 12, 24};
  return {900, 12, 24};
}

// The middle of the "[ESC]" label of the touch test.
inline std::pair<double, double> escape_label(const PixelGeometry& g) {
  const HelpPlace h = help_place(g);
  const int x = (g.width - 32 * h.width) / 2 + 10 * h.width;
  return glass(g, x + 2.5 * h.width, h.y + h.height / 2.0);
}

}  // namespace pixel_test
