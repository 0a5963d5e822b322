#include "tools/font_files/code_page_checks.h"

namespace fonts {
namespace {

// Ink in a box of the cell given in fractions of its size.
double ink_share(const Glyph& g, double x0, double y0, double x1, double y1) {
  const int left = static_cast<int>(x0 * g.width), right = static_cast<int>(x1 * g.width);
  const int top = static_cast<int>(y0 * g.height), bottom = static_cast<int>(y1 * g.height);
  int ink = 0, all = 0;
  for (int y = top; y < bottom; ++y)
    for (int x = left; x < right; ++x) {
      ink += g.at(x, y);
      ++all;
    }
  return all ? static_cast<double>(ink) / all : 0;
}

bool row_has_ink(const Glyph& g, int y) {
  for (int x = 0; x < g.width; ++x)
    if (g.at(x, y)) return true;
  return false;
}

bool column_has_ink(const Glyph& g, int x) {
  for (int y = 0; y < g.height; ++y)
    if (g.at(x, y)) return true;
  return false;
}

// ╔: strokes leave by the bottom and the right edge only.
bool double_corner(const Glyph& g) {
  return row_has_ink(g, g.height - 1) && column_has_ink(g, g.width - 1) && !row_has_ink(g, 0) && !column_has_ink(g, 0);
}

// ░: a thin even scatter over the whole cell.
bool light_shade(const Glyph& g) {
  for (double y = 0; y < 1; y += 0.5)
    for (double x = 0; x < 1; x += 0.5) {
      const double share = ink_share(g, x, y, x + 0.5, y + 0.5);
      if (share < 0.1 || share > 0.45) return false;
    }
  return true;
}

bool full_block(const Glyph& g) { return ink_share(g, 0, 0, 1, 1) > 0.95; }

bool upper_half_block(const Glyph& g) {
  return ink_share(g, 0, 0, 1, 0.45) > 0.95 && ink_share(g, 0, 0.55, 1, 1) < 0.05;
}

// A: apex in the middle at the top, two legs standing apart at the bottom.
bool capital_a(const Glyph& g) {
  int bottom = g.height - 1;
  while (bottom > 0 && !row_has_ink(g, bottom)) --bottom;
  int top = 0;
  while (top < bottom && !row_has_ink(g, top)) ++top;
  const auto ink_in = [&](int y, double x0, double x1) {
    for (int x = static_cast<int>(x0 * g.width); x < static_cast<int>(x1 * g.width); ++x)
      if (g.at(x, y)) return true;
    return false;
  };
  return ink_in(bottom, 0, 0.4) && ink_in(bottom, 0.6, 1) && !ink_in(bottom, 0.4, 0.6) && ink_in(top, 0.3, 0.7) &&
         !ink_in(top, 0, 0.15) && !ink_in(top, 0.85, 1);
}

// ☺: an outlined face, open in the middle where the white smiley has no ink
// between its eyes and its mouth.
bool smiley(const Glyph& g) {
  const double all = ink_share(g, 0, 0, 1, 1);
  return all > 0.1 && all < 0.6 && ink_share(g, 0.1, 0.2, 0.9, 0.8) < 0.6;
}

bool blank(const Glyph& g) { return g.count() == 0; }

struct Check {
  int code;
  const char* what;
  bool (*looks_right)(const Glyph&);
};

constexpr Check kChecks[] = {
    {0x01, "the white smiley", smiley},        {0x20, "blank", blank},
    {0x41, "a capital A", capital_a},          {0xB0, "the light shade", light_shade},
    {0xC9, "a double-line corner", double_corner}, {0xDB, "the full block", full_block},
    {0xDF, "the upper half block", upper_half_block},
};

}  // namespace

std::vector<std::string> code_page_problems(const CodePageFont& font, int first_code) {
  std::vector<std::string> problems;
  for (const Check& check : kChecks) {
    if (check.code < first_code) continue;
    const auto& g = font.glyphs[static_cast<size_t>(check.code)];
    const std::string where = "code " + std::to_string(check.code);
    if (!g)
      problems.push_back(where + " has no glyph; it should be " + check.what);
    else if (!check.looks_right(*g))
      problems.push_back(where + " does not look like " + check.what);
  }
  return problems;
}

}  // namespace fonts
