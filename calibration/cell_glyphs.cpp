#include "calibration/cell_glyphs.h"

namespace calibration {
namespace {

// Row 0, row 1, rows 2 to h - 3, row h - 2, row h - 1; bit 7 is the leftmost pixel.
struct GlyphRows {
  uint8_t first, second, middle, next_to_last, last;
};

// In the order of kGlyphCodes. The target quarters, set 220 221 over 222
// 223, draw a square around the 2 x 2 cells with a cross whose lines meet at
// the top-left pixel of the lower-right cell: the corner the cells share.
constexpr std::array<GlyphRows, 12> kRows{{
    {0xFF, 0x80, 0x80, 0x80, 0x80},  // 220 upper-left quarter
    {0xFF, 0x01, 0x81, 0x81, 0x81},  // 221 upper-right quarter
    {0xBF, 0x80, 0x80, 0x80, 0xFF},  // 222 lower-left quarter
    {0xFD, 0x81, 0x81, 0x01, 0xFF},  // 223 lower-right quarter
    {0xFF, 0xFF, 0xC0, 0xC0, 0xC0},  // 200 frame top-left
    {0xFF, 0xFF, 0x00, 0x00, 0x00},  // 201 top edge
    {0xFF, 0xFF, 0x03, 0x03, 0x03},  // 202 top-right
    {0xC0, 0xC0, 0xC0, 0xC0, 0xC0},  // 203 left edge
    {0x03, 0x03, 0x03, 0x03, 0x03},  // 204 right edge
    {0xC0, 0xC0, 0xC0, 0xFF, 0xFF},  // 205 bottom-left
    {0x00, 0x00, 0x00, 0xFF, 0xFF},  // 206 bottom edge
    {0x03, 0x03, 0x03, 0xFF, 0xFF},  // 207 bottom-right
}};

}  // namespace

void build_glyphs(GlyphSet& set, int height, int length) {
  set.height = static_cast<uint16_t>(height);
  set.length = static_cast<uint16_t>(length);
  for (std::size_t i = 0; i < kRows.size(); ++i) {
    auto& g = set.glyphs[i];
    g.fill(0);
    const GlyphRows& r = kRows[i];
    for (int row = 0; row < height; ++row) {
      const uint8_t bits = row == 0 ? r.first : row == 1 ? r.second : row == height - 1 ? r.last
                         : row == height - 2 ? r.next_to_last : r.middle;
      g[static_cast<std::size_t>(row)] = bits;
    }
  }
}

void SET_8X16TF(calibration::GlyphSet& set) { calibration::build_glyphs(set, 16, calibration::kTextGlyphBytes); }
void SET_8X8TF(calibration::GlyphSet& set) { calibration::build_glyphs(set, 8, calibration::kTextGlyphBytes); }
void SET_8X16GF(calibration::GlyphSet& set) { calibration::build_glyphs(set, 16, 16); }
void SET_8X14GF(calibration::GlyphSet& set) { calibration::build_glyphs(set, 14, 14); }
void SET_8X8GF(calibration::GlyphSet& set) { calibration::build_glyphs(set, 8, 8); }

}  // namespace calibration
