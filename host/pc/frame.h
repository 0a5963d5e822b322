// What the display shows, pixel for pixel, in any video mode: for PNG
// snapshots and pixel frontends.
#pragma once

#include <vector>

#include "host/pc/text_screen.h"

namespace host {

// The largest frame the display can make: the CRTC counts at most 256
// character columns of at most 9 dots and 1024 scan lines.
inline constexpr int kLargestFrameWidth = 256 * 9;
inline constexpr int kLargestFrameHeight = 1024;

struct FrameSize {
  int width = 0, height = 0;
  friend bool operator==(const FrameSize&, const FrameSize&) = default;
};

struct Frame {
  int width = 0;
  int height = 0;
  std::vector<Rgb> pixels;  // width * height, row by row, top first
};

}  // namespace host
