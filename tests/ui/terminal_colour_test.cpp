#include "host/ui/terminal_colour.h"

#include <gtest/gtest.h>

#include <string>

namespace host {
void PrintTo(const CellStyle& s, std::ostream* os) {
  *os << "{fg \"" << s.fg << "\" bg \"" << s.bg << "\"" << (s.bold ? " bold" : "") << (s.reverse ? " reverse" : "")
      << (s.hidden ? " hidden" : "") << "}";
}
}  // namespace host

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
    const char* no_color;
    ColourDepth depth;
  } cases[] = {
      {"truecolor", "xterm-256color", nullptr, ColourDepth::truecolor},
      {"24bit", "screen", nullptr, ColourDepth::truecolor},
      {nullptr, "xterm-direct", nullptr, ColourDepth::truecolor},
      {nullptr, "xterm-256color", nullptr, ColourDepth::palette256},
      {nullptr, "tmux-256color", "", ColourDepth::palette256},  // NO_COLOR empty counts as unset
      {nullptr, "xterm", nullptr, ColourDepth::palette256},
      {nullptr, nullptr, nullptr, ColourDepth::palette256},
      {nullptr, "xterm-16color", nullptr, ColourDepth::palette16},
      {nullptr, "rxvt-unicode", nullptr, ColourDepth::palette16},  // 88 colours, numbered unlike 256
      {nullptr, "xterm-88color", nullptr, ColourDepth::palette16},
      {"", "linux", nullptr, ColourDepth::palette8},
      {nullptr, "cons25", nullptr, ColourDepth::palette8},
      {nullptr, "xterm-color", nullptr, ColourDepth::palette8},
      {nullptr, "ansi", nullptr, ColourDepth::palette8},
      {nullptr, "vt100", nullptr, ColourDepth::monochrome},
      {nullptr, "vt220", nullptr, ColourDepth::monochrome},
      {nullptr, "dumb", nullptr, ColourDepth::monochrome},
      {"truecolor", "xterm-256color", "1", ColourDepth::monochrome},  // NO_COLOR wins over everything
      {nullptr, "linux", "yes", ColourDepth::monochrome},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(host::detect_colour_depth(c.colorterm, c.term, c.no_color), c.depth)
        << (c.colorterm ? c.colorterm : "(unset)") << " / " << (c.term ? c.term : "(unset)") << " / "
        << (c.no_color ? c.no_color : "(unset)");
  }
}

// The control panel's own palette, 6-bit DAC values as the DAC gives them
// (level * 255 / 63).
constexpr Rgb kPanel[16] = {{0, 0, 0},     {85, 85, 255},  {40, 121, 40},  {0, 161, 161}, {255, 0, 0},   {0, 48, 48},
                            {161, 161, 161}, {255, 255, 255}, {85, 85, 85}, {0, 0, 85},   {0, 255, 0},   {0, 255, 255},
                            {255, 0, 0},   {255, 174, 0},  {255, 255, 0},  {255, 255, 255}};

TEST(TerminalColour, NearestStandardColour) {
  const struct {
    Rgb colour;
    int sixteen, eight;
  } cases[] = {
      {{0, 0, 0}, 0, 0},
      {{170, 85, 0}, 3, 3},        // the PC's colours are the standard ones
      {{85, 255, 255}, 14, 6},
      {{255, 255, 255}, 15, 7},
      {kPanel[2], 8, 2},           // the panel's dim green: grey among 16, green among 8
      {kPanel[3], 6, 6},           // its teal
      {kPanel[5], 0, 0},           // its dark teal
      {kPanel[6], 7, 7},           // its grey
      {kPanel[13], 11, 3},         // its orange: yellow, not red
      {{200, 30, 30}, 1, 1},
      {{120, 120, 250}, 12, 7},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.colour.r) + "," + std::to_string(c.colour.g) + "," + std::to_string(c.colour.b));
    EXPECT_EQ(host::nearest_standard(c.colour, 16), c.sixteen);
    EXPECT_EQ(host::nearest_standard(c.colour, 8), c.eight);
  }
}

// The main screen's pairs in each fallback: every highlighted element must
// differ from its plain form, and every lamp that is on from one that is off.
TEST(TerminalColour, CellStylesOfTheFallbacks) {
  using host::CellStyle;
  const struct {
    const char* what;
    int fg, bg;
    CellStyle sixteen, eight, none;
  } cases[] = {
      {"desktop 5/3", 5, 3, {"30", "46"}, {"30", "46"}, {"", "", false, true}},
      {"plain entry 9/6", 9, 6, {"30", "47"}, {"30", "47"}, {"", "", false, true}},
      {"highlighted entry 14/4", 14, 4, {"93", "41"}, {"33", "41", true}, {"", "", true, false}},
      {"plain value 14/3", 14, 3, {"93", "46"}, {"33", "46", true}, {"", "", false, true}},
      {"highlighted value 14/0", 14, 0, {"93", "40"}, {"33", "40", true}, {"", "", true, false}},
      {"lamp off 2/5", 2, 5, {"90", "40"}, {"30", "40", true}, {"", "", false, false}},  // dark grey as bold black
      {"lamp on 13/5", 13, 5, {"93", "40"}, {"33", "40", true}, {"", "", true, false}},
      {"title 15/5", 15, 5, {"97", "40"}, {"37", "40", true}, {"", "", true, false}},
      {"blank 3/3", 3, 3, {"36", "46"}, {"36", "46"}, {"", "", false, true, true}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(host::cell_style(ColourDepth::palette16, kPanel[c.fg], kPanel[c.bg]), c.sixteen);
    EXPECT_EQ(host::cell_style(ColourDepth::palette8, kPanel[c.fg], kPanel[c.bg]), c.eight);
    EXPECT_EQ(host::cell_style(ColourDepth::monochrome, kPanel[c.fg], kPanel[c.bg]), c.none);
  }
  EXPECT_EQ(host::cell_style(ColourDepth::truecolor, {1, 2, 3}, {4, 5, 6}), (CellStyle{"38;2;1;2;3", "48;2;4;5;6"}));
  EXPECT_EQ(host::cell_style(ColourDepth::palette256, {255, 0, 0}, {0, 0, 170}), (CellStyle{"38;5;196", "48;5;19"}));
}

TEST(TerminalColour, SgrParameters) {
  EXPECT_EQ(host::sgr_colour(ColourDepth::truecolor, {1, 22, 255}, false), "38;2;1;22;255");
  EXPECT_EQ(host::sgr_colour(ColourDepth::truecolor, {0, 0, 0}, true), "48;2;0;0;0");
  EXPECT_EQ(host::sgr_colour(ColourDepth::palette256, {255, 0, 0}, false), "38;5;196");
  EXPECT_EQ(host::sgr_colour(ColourDepth::palette256, {0, 0, 170}, true), "48;5;19");
}

}  // namespace
