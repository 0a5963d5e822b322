#include "host/ui/terminal_colour.h"

#include <array>
#include <string_view>

namespace host {
namespace {

constexpr std::array<int, 6> kCubeLevels = {0, 95, 135, 175, 215, 255};

int square(int v) { return v * v; }

int distance(Rgb a, int r, int g, int b) { return square(a.r - r) + square(a.g - g) + square(a.b - b); }

// Index of the cube level nearest to one channel.
int nearest_level(int v) {
  int best = 0;
  for (int i = 1; i < 6; ++i) {
    if (square(v - kCubeLevels[i]) < square(v - kCubeLevels[best])) best = i;
  }
  return best;
}

}  // namespace

ColourDepth detect_colour_depth(const char* colorterm, const char* term) {
  const std::string_view ct = colorterm ? colorterm : "";
  if (ct == "truecolor" || ct == "24bit") return ColourDepth::truecolor;
  const std::string_view t = term ? term : "";
  if (t.find("direct") != std::string_view::npos) return ColourDepth::truecolor;
  return ColourDepth::palette256;
}

uint8_t nearest_256(Rgb colour) {
  const int r = nearest_level(colour.r), g = nearest_level(colour.g), b = nearest_level(colour.b);
  const int cube_index = 16 + 36 * r + 6 * g + b;
  const int cube_distance = distance(colour, kCubeLevels[r], kCubeLevels[g], kCubeLevels[b]);

  // The grey ramp runs 8, 18, ... 238; try the step nearest the average.
  const int average = (colour.r + colour.g + colour.b) / 3;
  int step = (average - 8 + 5) / 10;
  step = step < 0 ? 0 : (step > 23 ? 23 : step);
  const int grey = 8 + 10 * step;
  const int grey_distance = distance(colour, grey, grey, grey);

  return static_cast<uint8_t>(grey_distance < cube_distance ? 232 + step : cube_index);
}

std::string sgr_colour(ColourDepth depth, Rgb colour, bool background) {
  std::string out = background ? "48;" : "38;";
  if (depth == ColourDepth::truecolor) {
    out += "2;" + std::to_string(colour.r) + ';' + std::to_string(colour.g) + ';' + std::to_string(colour.b);
  } else {
    out += "5;" + std::to_string(nearest_256(colour));
  }
  return out;
}

}  // namespace host
