#include "host/ui/terminal_colour.h"

#include <gtest/gtest.h>

namespace {

using host::ColourDepth;
using host::Rgb;

TEST(TerminalColour, NearestPaletteEntry) {
  const struct {
    Rgb colour;
    int entry;
  } cases[] = {
      {{0, 0, 0}, 16},          // cube corner, not the theme's entry 0
      {{255, 255, 255}, 231},
      {{255, 0, 0}, 196},
      {{0, 0, 170}, 19},        // the PC's blue
      {{170, 85, 0}, 130},      // the PC's brown
      {{170, 170, 170}, 248},   // light grey: the grey ramp is nearer than the cube
      {{85, 85, 85}, 240},      // dark grey
      {{128, 128, 128}, 244},
      {{85, 255, 255}, 87},     // bright cyan
      {{240, 240, 240}, 255},   // near white, top of the ramp
  };
  for (const auto& c : cases) {
    EXPECT_EQ(host::nearest_256(c.colour), c.entry) << int(c.colour.r) << "," << int(c.colour.g) << "," << int(c.colour.b);
  }
}

TEST(TerminalColour, DepthFromTheEnvironment) {
  const struct {
    const char* colorterm;
    const char* term;
    ColourDepth depth;
  } cases[] = {
      {"truecolor", "xterm-256color", ColourDepth::truecolor},
      {"24bit", "screen", ColourDepth::truecolor},
      {nullptr, "xterm-direct", ColourDepth::truecolor},
      {nullptr, "xterm-256color", ColourDepth::palette256},
      {"", "linux", ColourDepth::palette256},
      {nullptr, nullptr, ColourDepth::palette256},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(host::detect_colour_depth(c.colorterm, c.term), c.depth)
        << (c.colorterm ? c.colorterm : "(unset)") << " / " << (c.term ? c.term : "(unset)");
  }
}

TEST(TerminalColour, SgrParameters) {
  EXPECT_EQ(host::sgr_colour(ColourDepth::truecolor, {1, 22, 255}, false), "38;2;1;22;255");
  EXPECT_EQ(host::sgr_colour(ColourDepth::truecolor, {0, 0, 0}, true), "48;2;0;0;0");
  EXPECT_EQ(host::sgr_colour(ColourDepth::palette256, {255, 0, 0}, false), "38;5;196");
  EXPECT_EQ(host::sgr_colour(ColourDepth::palette256, {0, 0, 170}, true), "48;5;19");
}

}  // namespace
