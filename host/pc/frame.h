// What the display shows, pixel for pixel, in any video mode: for PNG
// snapshots and pixel frontends.
#pragma once

#include <vector>

#include "host/pc/text_screen.h"

namespace host {

struct Frame {
  int width = 0;
  int height = 0;
  std::vector<Rgb> pixels;  // width * height, row by row, top first
};

}  // namespace host
