/*
 * Tests a font of one-byte rows against shapes expected at fixed codes and collects a line of text
 * for each failure. The size check comes first and returns at once on a mismatch, because the
 * Glyphs accessors index the font without bounds checks. The later checks all run whatever the
 * earlier ones found, so one call lists their failures together.
 */
#include "tools/rom_fonts/glyph_checks.h"

#include <bit>
#include <functional>

namespace rom_fonts {
namespace {

class Glyphs {
 public:
  Glyphs(std::span<const uint8_t> font, int height) : font_(font), height_(height) {}
  int height() const { return height_; }
  // Glyphs lie end to end: at height 16, row 3 of code 41h is byte 65 * 16 + 3 = 1043.
  uint8_t row(int code, int r) const { return font_[static_cast<size_t>(code * height_ + r)]; }
  bool all_rows(int code, const std::function<bool(uint8_t)>& ok) const {
    for (int r = 0; r < height_; ++r)
      if (!ok(row(code, r))) return false;
    return true;
  }
  int pixels(int code) const {
    int n = 0;
    for (int r = 0; r < height_; ++r) n += std::popcount(row(code, r));
    return n;
  }
  uint8_t columns_used(int code) const {
    uint8_t used = 0;
    // A bit ends up set when at least one row has a pixel in that column.
    for (int r = 0; r < height_; ++r) used |= row(code, r);
    return used;
  }

 private:
  std::span<const uint8_t> font_;
  int height_;
};

// Columns 0, 1 and 2 must equal 6, 5 and 4; column 3 is the axis and may be either. 6Ch passes,
// while 78h fails because column 1 is set and column 5 is not.
bool mirror_symmetric_in_7(uint8_t row) {
  // Bits 7..1 are columns 0..6; the 8th column is the gap to the next glyph.
  for (int c = 0; c < 3; ++c)
    if (((row >> (7 - c)) & 1) != ((row >> (1 + c)) & 1)) return false;
  return (row & 1) == 0;
}

}  // namespace

std::vector<std::string> check_cp437_shapes(std::span<const uint8_t> font, int height) {
  std::vector<std::string> failed;
  if (height <= 0 || font.size() != static_cast<size_t>(256 * height)) {
    failed.push_back("font size does not match 256 glyphs");
    return failed;
  }
  const Glyphs g(font, height);
  const int h = height;
  auto expect = [&failed](bool ok, const char* what) {
    if (!ok) failed.push_back(what);
  };

  // Each code is tested separately, so this message can appear up to three times.
  for (int code : {0x00, 0x20, 0xFF}) expect(g.pixels(code) == 0, "00h, 20h and FFh are blank");
  expect(g.all_rows(0xDB, [](uint8_t r) { return r == 0xFF; }), "DBh is the full block");
  expect(g.all_rows(0xDD, [](uint8_t r) { return r == 0xF0; }), "DDh is the left half block");
  expect(g.all_rows(0xDE, [](uint8_t r) { return r == 0x0F; }), "DEh is the right half block");
  // Just the outermost rows are tested, which leaves the face free to choose the row where the
  // halves meet.
  expect(g.row(0xDF, 0) == 0xFF && g.row(0xDF, h - 1) == 0 && g.row(0xDC, 0) == 0 && g.row(0xDC, h - 1) == 0xFF,
         "DFh is the upper and DCh the lower half block");

  const int cells = 8 * h;
  const int light = g.pixels(0xB0), medium = g.pixels(0xB1), dark = g.pixels(0xB2);
  // Percentages are compared without division. An 8x16 cell has 128 pixels, so 32 lit ones give
  // 3200, between 1920 and 4480. The three bands do not overlap, so shades in the wrong order
  // fail.
  expect(light * 100 > cells * 15 && light * 100 < cells * 35, "B0h is the light shade");
  expect(medium * 100 > cells * 40 && medium * 100 < cells * 60, "B1h is the medium shade");
  expect(dark * 100 > cells * 65 && dark * 100 < cells * 85, "B2h is the dark shade");

  // Row 0 serves as the pattern for the rest, so the line may have any column or thickness but
  // must run unbroken from top to bottom.
  const uint8_t bar = g.row(0xB3, 0);
  expect(bar != 0 && g.all_rows(0xB3, [bar](uint8_t r) { return r == bar; }), "B3h is a single vertical line");
  bool full_row = false;
  for (int r = 0; r < h; ++r) full_row = full_row || g.row(0xC4, r) == 0xFF;
  expect(full_row && g.row(0xC4, 0) == 0 && g.row(0xC4, h - 1) == 0, "C4h is a single horizontal line");

  // Box corners: a double top-left corner reaches the right edge and the
  // bottom but neither the left edge nor the top; a top-right corner mirrors it.
  expect(g.row(0xC9, 0) == 0 && g.row(0xC9, h - 1) != 0 && (g.columns_used(0xC9) & 0x81) == 0x01,
         "C9h is the double top-left corner");
  // The mask 81h keeps the two edge columns: 80h means the left edge is reached and the right is
  // not.
  expect(g.row(0xBB, 0) == 0 && g.row(0xBB, h - 1) != 0 && (g.columns_used(0xBB) & 0x81) == 0x80,
         "BBh is the double top-right corner");
  // The pixel count tells this corner from the double one, which meets the same edge conditions.
  expect(g.row(0xDA, 0) == 0 && (g.columns_used(0xDA) & 0x81) == 0x01 && g.pixels(0xDA) < g.pixels(0xC9),
         "DAh is the single top-left corner");

  expect(g.pixels(0x41) > 0 && g.all_rows(0x41, mirror_symmetric_in_7), "41h is a symmetric capital A");
  expect(g.pixels(0x01) > 0 && g.pixels(0x02) > g.pixels(0x01), "01h and 02h are the open and filled faces");
  return failed;
}

}  // namespace rom_fonts
