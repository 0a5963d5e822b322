#include "host/ui/glyph_shapes.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>
#include <vector>

#include "host/base/cp437.h"
#include "host/pc/bios/rom_fonts.h"

namespace host {
namespace {

constexpr int kMaxRows = 32;
using Bitmap = std::array<uint8_t, kMaxRows>;

// Shapes drawn here: what the ROM font has no character for.
enum class Drawn { blank, upper_eighth, lower_eighth, left_eighth, right_eighth, quadrants, corner };

struct Shape {
  char32_t ch;
  Drawn drawn;
  uint8_t quadrants;  // for quadrants: 1 upper left, 2 upper right, 4 lower left, 8 lower right;
                      // for a corner, its edges: 1 top, 2 bottom, 4 left, 8 right
};

constexpr uint8_t kTop = 1, kBottom = 2, kLeft = 4, kRight = 8;

// The two diagonal pairs of quadrants are left out: blurred, small outlines
// pass for them.
constexpr Shape kDrawn[] = {
    {U' ', Drawn::blank, 0},          {U'\u2594', Drawn::upper_eighth, 0}, {U'\u2581', Drawn::lower_eighth, 0},
    {U'\u258F', Drawn::left_eighth, 0}, {U'\u2595', Drawn::right_eighth, 0},
    {U'\u2598', Drawn::quadrants, 1}, {U'\u259D', Drawn::quadrants, 2},  {U'\u2596', Drawn::quadrants, 4},
    {U'\u2597', Drawn::quadrants, 8},
    {U'\u259B', Drawn::quadrants, 7}, {U'\u259C', Drawn::quadrants, 11}, {U'\u2599', Drawn::quadrants, 13},
    {U'\u259F', Drawn::quadrants, 14},
    // Thin lines along two edges that meet: the corners of an outline drawn
    // over four cells (a calibration target).
    {U'\u231C', Drawn::corner, kTop | kLeft},    {U'\u231D', Drawn::corner, kTop | kRight},
    {U'\u231E', Drawn::corner, kBottom | kLeft}, {U'\u231F', Drawn::corner, kBottom | kRight},
};

// Shapes taken from the ROM font at the glyph's height, so lines sit where
// the font puts them: blocks and halves, shades, single box lines. Double
// lines are left out: blurred, two lines side by side pass for a bar.
constexpr uint8_t kFromRom[] = {219, 220, 221, 222, 223, 176, 177, 178, 196, 179, 218, 191, 192, 217, 195, 180,
                                194, 193, 197};

// An eighth of the height, at least one line.
int eighth(int height) { return std::max(1, (height + 4) / 8); }

Bitmap draw(const Shape& shape, int height) {
  Bitmap bits{};
  const int half = height / 2;
  for (int y = 0; y < height; ++y) {
    uint8_t row = 0;
    switch (shape.drawn) {
      case Drawn::blank: break;
      case Drawn::upper_eighth: row = y < eighth(height) ? 0xFF : 0; break;
      case Drawn::lower_eighth: row = y >= height - eighth(height) ? 0xFF : 0; break;
      case Drawn::left_eighth: row = 0x80; break;
      case Drawn::right_eighth: row = 0x01; break;
      case Drawn::corner:
        // Hairlines, as the corner characters are drawn.
        if ((shape.quadrants & kTop) && y == 0) row = 0xFF;
        if ((shape.quadrants & kBottom) && y == height - 1) row = 0xFF;
        if (shape.quadrants & kLeft) row |= 0x80;
        if (shape.quadrants & kRight) row |= 0x01;
        break;
      case Drawn::quadrants: {
        const int shift = y < half ? 0 : 2;
        if (shape.quadrants & (1 << shift)) row |= 0xF0;
        if (shape.quadrants & (2 << shift)) row |= 0x0F;
        break;
      }
    }
    bits[static_cast<size_t>(y)] = row;
  }
  return bits;
}

// Each pixel the count of set pixels around it (itself included): 0 to 9.
std::vector<int> blurred(const Bitmap& bits, int height) {
  std::vector<int> out(static_cast<size_t>(height) * 8);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < 8; ++x) {
      int sum = 0;
      for (int dy = -1; dy <= 1; ++dy) {
        const int yy = y + dy;
        if (yy < 0 || yy >= height) continue;
        for (int dx = -1; dx <= 1; ++dx) {
          const int xx = x + dx;
          if (xx >= 0 && xx < 8 && (bits[static_cast<size_t>(yy)] & (0x80 >> xx))) ++sum;
        }
      }
      out[static_cast<size_t>(y * 8 + x)] = sum;
    }
  }
  return out;
}

// Changes between neighbouring pixels along the rows that have any, per
// such row: a dither changes at every other pixel or so, an outline or a
// bar two or four times.
int transitions_per_row(const Bitmap& bits, int height) {
  int changes = 0, rows = 0;
  for (int y = 0; y < height; ++y) {
    const unsigned row = bits[static_cast<size_t>(y)];
    if (row == 0) continue;
    changes += __builtin_popcount((row ^ (row >> 1)) & 0x7F);
    ++rows;
  }
  return rows == 0 ? 0 : changes / rows;
}

// A dither: changes along the rows, and rows unlike the next in at least
// half the places (identical rows are stripes or bars).
bool is_dither(const Bitmap& bits, int height) {
  if (transitions_per_row(bits, height) < 3) return false;
  int differing = 0;
  for (int y = 0; y + 1 < height; ++y) differing += bits[static_cast<size_t>(y)] != bits[static_cast<size_t>(y + 1)];
  return 2 * differing >= height - 1;
}

bool is_shade(uint8_t code) { return code >= 176 && code <= 178; }

uint8_t columns_used(const Bitmap& bits, int height) {
  uint8_t used = 0;
  for (int y = 0; y < height; ++y) used |= bits[static_cast<size_t>(y)];
  return used;
}

}  // namespace

void rom_glyph(uint8_t code, int height, std::span<uint8_t, 32> out) {
  std::fill(out.begin(), out.end(), uint8_t{0});
  height = std::clamp(height, 1, kMaxRows);
  if (height == 8 || height == 14 || height == 16) {
    const std::span<const uint8_t> font = rom_font(height);
    std::copy_n(font.begin() + code * height, height, out.begin());
    return;
  }
  const std::span<const uint8_t> font = rom_font(16);
  for (int y = 0; y < height; ++y) out[static_cast<size_t>(y)] = font[static_cast<size_t>(code * 16 + y * 16 / height)];
}

ShapeSet detect_shape_set(const char* term) {
  const std::string_view t = term ? term : "";
  return t.starts_with("linux") ? ShapeSet::code_page_437 : ShapeSet::unicode;
}

char32_t nearest_shape(std::span<const uint8_t> rows, ShapeSet shapes) {
  const int height = static_cast<int>(std::min<size_t>(rows.size(), kMaxRows));
  if (height == 0) return U' ';
  Bitmap glyph{};
  std::copy_n(rows.begin(), height, glyph.begin());
  const std::vector<int> target = blurred(glyph, height);
  const uint8_t glyph_columns = columns_used(glyph, height);

  // The overlap of the two blurred pictures against their sizes (Dice's
  // measure): a thin line is nearer a thicker line in its place than
  // nothing, and nearer nothing than a block.
  // Only a dither is shown as a shade: blurred, an outline passes for one too.
  const bool dithered = is_dither(glyph, height);
  long glyph_mass = 0;
  for (const int v : target) glyph_mass += v;
  char32_t best = U' ';
  long best_score = -1;
  const auto consider = [&](char32_t ch, const Bitmap& shape) {
    const uint8_t columns = columns_used(shape, height);
    // A shape may not reach an edge the glyph leaves empty; a dither's
    // empty edge is only where its pattern happens to start.
    if (!dithered && ((columns & ~glyph_columns) & 0x81) != 0) return;
    const std::vector<int> candidate = blurred(shape, height);
    long overlap = 0, mass = glyph_mass;
    for (size_t i = 0; i < target.size(); ++i) {
      overlap += std::min(target[i], candidate[i]);
      mass += candidate[i];
    }
    const long score = mass == 0 ? 1000000 : 2000000 * overlap / mass;
    if (score > best_score) {
      best_score = score;
      best = ch;
    }
  };
  for (const Shape& shape : kDrawn)
    if (shapes == ShapeSet::unicode || shape.drawn == Drawn::blank) consider(shape.ch, draw(shape, height));
  for (const uint8_t code : kFromRom) {
    if (is_shade(code) && !dithered) continue;
    std::array<uint8_t, 32> rom{};
    rom_glyph(code, height, rom);
    Bitmap shape{};
    std::copy_n(rom.begin(), height, shape.begin());
    consider(cp437_to_unicode(code), shape);
  }
  return best;
}

char32_t terminal_character(uint8_t code, std::span<const uint8_t> rows, ShapeSet shapes) {
  std::array<uint8_t, 32> rom{};
  rom_glyph(code, static_cast<int>(rows.size()), rom);
  return std::equal(rows.begin(), rows.end(), rom.begin()) ? cp437_to_unicode(code) : nearest_shape(rows, shapes);
}

}  // namespace host
