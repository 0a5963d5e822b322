#include "tools/font_files/glyph_fitting.h"

namespace fonts {

Glyph without_row(const Glyph& glyph, int row) {
  Glyph out(glyph.width, glyph.height - 1);
  for (int y = 0, to = 0; y < glyph.height; ++y) {
    if (y == row) continue;
    for (int x = 0; x < glyph.width; ++x) out.set(x, to, glyph.at(x, y));
    ++to;
  }
  return out;
}

int emptiest_edge_row(const CodePageFont& font) {
  const int bottom = font.height - 1;
  int top_ink = 0, bottom_ink = 0;
  for (int code = 0x21; code < 0x7F; ++code) {
    const auto& g = font.glyphs[static_cast<size_t>(code)];
    if (!g) continue;
    for (int x = 0; x < g->width; ++x) {
      top_ink += g->at(x, 0);
      bottom_ink += g->at(x, bottom);
    }
  }
  // On a tie the bottom goes: descenders rarely reach it, and the text keeps
  // its place under the top of the cell.
  return top_ink < bottom_ink ? 0 : bottom;
}

Glyph doubled_smoothly(const Glyph& g) {
  Glyph out(g.width * 2, g.height * 2);
  for (int y = 0; y < g.height; ++y) {
    for (int x = 0; x < g.width; ++x) {
      const bool p = g.at(x, y);
      bool e0 = p, e1 = p, e2 = p, e3 = p;
      // Pixels on the cell border are only enlarged: what lies beyond the
      // border belongs to the next cell, and rounding there would notch full
      // blocks and the ends of lines that run on into it.
      const bool border = x == 0 || y == 0 || x == g.width - 1 || y == g.height - 1;
      const bool up = g.at(x, y - 1), down = g.at(x, y + 1), left = g.at(x - 1, y), right = g.at(x + 1, y);
      if (!border && up != down && left != right) {
        e0 = left == up ? up : p;
        e1 = up == right ? right : p;
        e2 = left == down ? left : p;
        e3 = down == right ? down : p;
      }
      out.set(2 * x, 2 * y, e0);
      out.set(2 * x + 1, 2 * y, e1);
      out.set(2 * x, 2 * y + 1, e2);
      out.set(2 * x + 1, 2 * y + 1, e3);
    }
  }
  return out;
}

}  // namespace fonts
