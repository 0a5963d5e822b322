// The redefined characters of the cell screens, built for each height.
#include <gtest/gtest.h>

#include <vector>

#include "calibration/cell_glyphs.h"

namespace {

// A glyph's place in the set is the place of its code in kGlyphCodes. The bytes are copied, so a
// result outlives the next SET_ call; an unlisted code gives an empty vector.
std::vector<uint8_t> rows(const calibration::GlyphSet& set, uint8_t code) {
  for (std::size_t i = 0; i < calibration::kGlyphCodes.size(); ++i)
    if (calibration::kGlyphCodes[i] == code) {
      const auto g = set.glyph(i);
      return std::vector<uint8_t>(g.begin(), g.end());
    }
  return {};
}

// One set serves all heights: each SET_ call refills it, so glyphs must be read before the next
// call.
TEST(CellGlyphs, TargetQuartersAndFramePiecesForEachHeight) {
  calibration::GlyphSet set;
  SET_8X16TF(set);
  std::vector<uint8_t> lower_right(32, 0);
  lower_right[0] = 0xFD;
  for (int r = 1; r <= 13; ++r) lower_right[static_cast<std::size_t>(r)] = 0x81;
  lower_right[14] = 0x01;
  lower_right[15] = 0xFF;
  EXPECT_EQ(rows(set, 223), lower_right) << "text glyphs are 32 bytes, zero past the height";

  // Graphics glyphs have no padding: comparing whole vectors also checks the length, 14 bytes here
  // and 8 below.
  SET_8X14GF(set);
  EXPECT_EQ(rows(set, 205), (std::vector<uint8_t>{0xC0, 0xC0, 0xC0, 0xC0, 0xC0, 0xC0, 0xC0, 0xC0, 0xC0, 0xC0, 0xC0,
                                                  0xC0, 0xFF, 0xFF}));
  SET_8X8GF(set);
  EXPECT_EQ(rows(set, 221), (std::vector<uint8_t>{0xFF, 0x01, 0x81, 0x81, 0x81, 0x81, 0x81, 0x81}));
  EXPECT_EQ(rows(set, 222), (std::vector<uint8_t>{0xBF, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0xFF}));
  SET_8X8TF(set);
  // An 8-line text glyph still fills 32 bytes, the fixed spacing of characters in VGA font memory.
  EXPECT_EQ(rows(set, 201).size(), 32u);
  EXPECT_EQ(rows(set, 201)[1], 0xFF);
  EXPECT_EQ(rows(set, 201)[2], 0x00);
}

}  // namespace
