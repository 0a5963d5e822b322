// The twelve characters the cell screens redefine: four quarters of a
// target (220-223) and the eight pieces of a frame two pixels thick along
// the screen's edges (200-207), built for a character height and loaded
// where the mode takes its character shapes from.
#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace calibration {

inline constexpr std::array<uint8_t, 12> kGlyphCodes{220, 221, 222, 223, 200, 201, 202, 203, 204, 205, 206, 207};
inline constexpr uint16_t kTextGlyphBytes = 32;

// F_220_FONT ... F_223_FONT, then F_200_FONT ... F_207_FONT, in the order
// kGlyphCodes gives and the loading steps follow. Each is `length` bytes:
// the height for a graphics font, 32 for the text font (rows past the
// height zero).
struct GlyphSet {
  std::array<std::array<uint8_t, kTextGlyphBytes>, 12> glyphs{};
  uint16_t height = 0;
  uint16_t length = 0;

  std::span<const uint8_t> glyph(std::size_t i) const { return std::span<const uint8_t>(glyphs[i].data(), length); }
};

// The rows of one redefined character for height h (8, 14 or 16).
void build_glyphs(GlyphSet& set, int height, int length);

void SET_8X16TF(calibration::GlyphSet& set);
void SET_8X8TF(calibration::GlyphSet& set);
void SET_8X16GF(calibration::GlyphSet& set);
void SET_8X14GF(calibration::GlyphSet& set);
void SET_8X8GF(calibration::GlyphSet& set);

}  // namespace calibration
