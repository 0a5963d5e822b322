// A character shape as the font tools handle it: one byte per pixel, so that
// fitting, scaling and packing never have to think about bit order.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace fonts {

struct Glyph {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> ink;  // width * height, row by row, top first; 1 = set

  Glyph() = default;
  Glyph(int w, int h) : width(w), height(h), ink(static_cast<size_t>(w) * static_cast<size_t>(h), 0) {}

  bool at(int x, int y) const {
    return x >= 0 && y >= 0 && x < width && y < height && ink[static_cast<size_t>(y * width + x)] != 0;
  }
  void set(int x, int y, bool on = true) {
    if (x >= 0 && y >= 0 && x < width && y < height) ink[static_cast<size_t>(y * width + x)] = on ? 1 : 0;
  }
  int count() const {
    int n = 0;
    for (uint8_t v : ink) n += v;
    return n;
  }
  friend bool operator==(const Glyph&, const Glyph&) = default;
};

// A font in code page 437 order: the glyph of code n at index n, nothing
// where the source has no shape for that character.
struct CodePageFont {
  int width = 0;
  int height = 0;
  std::array<std::optional<Glyph>, 256> glyphs;
};

}  // namespace fonts
