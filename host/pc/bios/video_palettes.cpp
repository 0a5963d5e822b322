#include "host/pc/bios/video_palettes.h"

#include <cstddef>

namespace host {

namespace {

// Entry i of the 64-colour table: bits 2/1/0 give two thirds of red, green,
// blue, bits 5/4/3 the last third (the "rgbRGB" layout of the EGA).
constexpr DacTable64 make_colour_text() {
  DacTable64 t{};
  for (int i = 0; i < 64; ++i) {
    auto level = [i](int high, int low) { return static_cast<uint8_t>(((i >> high) & 1) * 42 + ((i >> low) & 1) * 21); };
    t[static_cast<std::size_t>(i)] = {level(2, 5), level(1, 4), level(0, 3)};
  }
  return t;
}

// Monochrome: bit 3 is the normal video level, bit 4 the intensity.
constexpr DacTable64 make_mono_text() {
  DacTable64 t{};
  for (int i = 0; i < 64; ++i) {
    const auto v = static_cast<uint8_t>(((i >> 3) & 1) * 42 + ((i >> 4) & 1) * 21);
    t[static_cast<std::size_t>(i)] = {v, v, v};
  }
  return t;
}

// The 200-line modes (CGA graphics, 0Dh, 0Eh) take the palette registers
// as the CGA's colours: bits 2/1/0 red, green, blue at two thirds, bit 4 the
// intensity adding the last third; colour 6 is brown, not dark yellow.
constexpr DacTable64 make_cga() {
  DacTable64 t{};
  for (int i = 0; i < 64; ++i) {
    const int bright = (i >> 4) & 1;
    auto level = [i, bright](int bit) { return static_cast<uint8_t>(((i >> bit) & 1) * 42 + bright * 21); };
    t[static_cast<std::size_t>(i)] = {level(2), level(1), level(0)};
    if ((i & 0x17) == 0x06) t[static_cast<std::size_t>(i)].g = 21;
  }
  return t;
}

// 256 colours: the 16 standard colours, 16 greys, then nine runs of 24 hues
// (three intensities, each at three saturations), then 8 blacks.
constexpr DacTable256 make_256() {
  DacTable256 t{};
  constexpr std::array<uint8_t, 16> kStandard{0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63};
  const DacTable64 ega = make_colour_text();
  for (std::size_t i = 0; i < 16; ++i) t[i] = ega[kStandard[i]];
  constexpr std::array<uint8_t, 16> kGreys{0, 5, 8, 11, 14, 17, 20, 24, 28, 32, 36, 40, 45, 50, 56, 63};
  for (std::size_t i = 0; i < 16; ++i) t[16 + i] = {kGreys[i], kGreys[i], kGreys[i]};
  // Five levels from the run's minimum to its maximum.
  constexpr std::array<std::array<uint8_t, 5>, 9> kLevels{{
      {0x00, 0x10, 0x1F, 0x2F, 0x3F}, {0x1F, 0x27, 0x2F, 0x37, 0x3F}, {0x2D, 0x31, 0x36, 0x3A, 0x3F},
      {0x00, 0x07, 0x0E, 0x15, 0x1C}, {0x0E, 0x11, 0x15, 0x18, 0x1C}, {0x14, 0x16, 0x18, 0x1A, 0x1C},
      {0x00, 0x04, 0x08, 0x0C, 0x10}, {0x08, 0x0A, 0x0C, 0x0E, 0x10}, {0x0B, 0x0C, 0x0D, 0x0F, 0x10},
  }};
  // Around the colour wheel from blue: blue, magenta, red, yellow, green, cyan.
  constexpr std::array<std::array<uint8_t, 3>, 24> kWheel{{
      {0, 0, 4}, {1, 0, 4}, {2, 0, 4}, {3, 0, 4}, {4, 0, 4}, {4, 0, 3}, {4, 0, 2}, {4, 0, 1},
      {4, 0, 0}, {4, 1, 0}, {4, 2, 0}, {4, 3, 0}, {4, 4, 0}, {3, 4, 0}, {2, 4, 0}, {1, 4, 0},
      {0, 4, 0}, {0, 4, 1}, {0, 4, 2}, {0, 4, 3}, {0, 4, 4}, {0, 3, 4}, {0, 2, 4}, {0, 1, 4},
  }};
  std::size_t at = 32;
  for (const auto& levels : kLevels)
    for (const auto& hue : kWheel) t[at++] = {levels[hue[0]], levels[hue[1]], levels[hue[2]]};
  return t;
}

constexpr DacTable64 kColourText = make_colour_text();
constexpr DacTable64 kMonoText = make_mono_text();
constexpr DacTable64 kCga = make_cga();
constexpr DacTable256 k256 = make_256();

}  // namespace

const DacTable64& colour_text_palette() { return kColourText; }
const DacTable64& mono_text_palette() { return kMonoText; }
const DacTable64& cga_palette() { return kCga; }
const DacTable256& default_256_palette() { return k256; }

}  // namespace host
