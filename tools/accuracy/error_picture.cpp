/*
 * Draws the errors of a run onto a copy of its screen. For each sample, error_picture scales the
 * touch and the pointer to frame pixels and stretches the distance between them, and line and plot
 * put the marks in.
 */
#include "tools/accuracy/error_picture.h"

#include <algorithm>
#include <cmath>

namespace accuracy {
namespace {

constexpr host::Rgb kTouchMark{255, 255, 0};
constexpr host::Rgb kErrorLine{255, 0, 0};
constexpr host::Rgb kPointerMark{128, 0, 0};

// Drops points outside the frame, so marks near an edge and stretched errors may run over it.
void plot(host::Frame& f, int x, int y, host::Rgb colour) {
  if (x < 0 || y < 0 || x >= f.width || y >= f.height) return;
  f.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(f.width) + static_cast<std::size_t>(x)] = colour;
}

// Steps along the longer axis, at least once, so a line of no length still gives a dot. A length
// of 6 takes 6 steps and plots 7 points.
void line(host::Frame& f, double x0, double y0, double x1, double y1, host::Rgb colour) {
  const int steps = std::max(1, static_cast<int>(std::ceil(std::max(std::abs(x1 - x0), std::abs(y1 - y0)))));
  for (int i = 0; i <= steps; ++i) {
    const double t = static_cast<double>(i) / steps;
    plot(f, static_cast<int>(std::floor(x0 + t * (x1 - x0))), static_cast<int>(std::floor(y0 + t * (y1 - y0))), colour);
  }
}

}  // namespace

host::Frame error_picture(const host::Frame& screen, const SessionResult& result, double magnify) {
  host::Frame f = screen;
  if (f.width <= 0 || f.height <= 0 || result.extent.width <= 0 || result.extent.height <= 0) return f;
  // Frame pixels per pointer unit: the pointer's coordinates span the screen.
  const double sx = static_cast<double>(f.width) / result.extent.width;
  const double sy = static_cast<double>(f.height) / result.extent.height;
  for (const TouchSample& s : result.samples) {
    const double tx = s.glass.fx * f.width, ty = s.glass.fy * f.height;
    // The touch stays put and the error alone is stretched: a touch at 100 with the pointer at 102
    // and magnify 10 puts the mark at 120.
    const double px = tx + magnify * (s.pointer.x * sx - tx), py = ty + magnify * (s.pointer.y * sy - ty);
    line(f, tx - 3, ty, tx + 3, ty, kTouchMark);
    line(f, tx, ty - 3, tx, ty + 3, kTouchMark);
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx)
        plot(f, static_cast<int>(std::floor(px)) + dx, static_cast<int>(std::floor(py)) + dy, kPointerMark);
    line(f, tx, ty, px, py, kErrorLine);
  }
  return f;
}

}  // namespace accuracy
