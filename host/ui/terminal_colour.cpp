#include "host/ui/terminal_colour.h"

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

// Red weighs more in reds, blue more in blues, green always most: close to
// what the eye sees, without a colour space conversion.
int weighted_distance(Rgb a, Rgb b) {
  const int mean_red = (a.r + b.r) / 2;
  return (((512 + mean_red) * square(a.r - b.r)) >> 8) + 4 * square(a.g - b.g) +
         (((767 - mean_red) * square(a.b - b.b)) >> 8);
}

// Perceived brightness, 0-255.
int brightness(Rgb c) { return (299 * c.r + 587 * c.g + 114 * c.b) / 1000; }

// Without colours: a background at least this bright is shown in reverse
// video, a foreground at least this bright on a dark background in bold.
constexpr int kLightBackground = 110;
constexpr int kBrightForeground = 150;

bool contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

// The nearest standard colour other than `avoid`.
int nearest_other(Rgb colour, int count, int avoid) {
  int best = -1;
  for (int i = 0; i < count; ++i) {
    if (i == avoid) continue;
    if (best < 0 || weighted_distance(colour, kStandardColours[i]) < weighted_distance(colour, kStandardColours[best]))
      best = i;
  }
  return best;
}

}  // namespace

const std::array<Rgb, 16> kStandardColours = {{
    {0, 0, 0}, {170, 0, 0}, {0, 170, 0}, {170, 85, 0}, {0, 0, 170}, {170, 0, 170}, {0, 170, 170}, {170, 170, 170},
    {85, 85, 85}, {255, 85, 85}, {85, 255, 85}, {255, 255, 85}, {85, 85, 255}, {255, 85, 255}, {85, 255, 255},
    {255, 255, 255},
}};

ColourDepth detect_colour_depth(const char* colorterm, const char* term, const char* no_color) {
  if (no_color && *no_color) return ColourDepth::monochrome;
  const std::string_view ct = colorterm ? colorterm : "";
  if (ct == "truecolor" || ct == "24bit") return ColourDepth::truecolor;
  const std::string_view t = term ? term : "";
  if (contains(t, "direct")) return ColourDepth::truecolor;
  if (contains(t, "256color")) return ColourDepth::palette256;
  // 88-colour terminals number their palette differently; their first 16 are standard.
  if (contains(t, "16color") || contains(t, "88color") || t == "rxvt-unicode") return ColourDepth::palette16;
  if (t.starts_with("linux") || t.starts_with("cons25") || t.starts_with("ansi") || t == "pcansi" ||
      t.ends_with("-color") || t.ends_with("-8color"))
    return ColourDepth::palette8;
  if (t == "dumb" || t.starts_with("vt1") || t.starts_with("vt2") || t.starts_with("vt5") || t == "vt52")
    return ColourDepth::monochrome;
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

int nearest_standard(Rgb colour, int count) { return nearest_other(colour, count, -1); }

bool is_light(Rgb colour) { return brightness(colour) >= kLightBackground; }

std::string sgr_colour(ColourDepth depth, Rgb colour, bool background) {
  std::string out = background ? "48;" : "38;";
  if (depth == ColourDepth::truecolor) {
    out += "2;" + std::to_string(colour.r) + ';' + std::to_string(colour.g) + ';' + std::to_string(colour.b);
  } else {
    out += "5;" + std::to_string(nearest_256(colour));
  }
  return out;
}

CellStyle cell_style(ColourDepth depth, Rgb fg, Rgb bg) {
  CellStyle style;
  switch (depth) {
    case ColourDepth::monochrome:
      style.hidden = fg == bg;
      style.reverse = is_light(bg);
      style.bold = !style.reverse && brightness(fg) >= kBrightForeground;
      return style;
    case ColourDepth::palette16:
    case ColourDepth::palette8: {
      // Eight colours: eight backgrounds, and the bright foregrounds as bold.
      const bool eight = depth == ColourDepth::palette8;
      const int b = nearest_standard(bg, eight ? 8 : 16);
      int f = nearest_standard(fg, 16);
      if (f == b && fg != bg) f = nearest_other(fg, 16, b);
      if (eight && f >= 8) {
        style.bold = true;
        style.fg = std::to_string(30 + f - 8);
      } else {
        style.fg = std::to_string(f < 8 ? 30 + f : 90 + f - 8);
      }
      style.bg = std::to_string(b < 8 ? 40 + b : 100 + b - 8);
      return style;
    }
    default:
      style.fg = sgr_colour(depth, fg, false);
      style.bg = sgr_colour(depth, bg, true);
      return style;
  }
}

}  // namespace host
