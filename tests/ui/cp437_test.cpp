/*
 * Checks the mapping between code page 437 and Unicode in both directions: known characters by
 * value, then the codes 01h to FEh for a clean round trip, the box range by its Unicode blocks,
 * and typed characters that may have no code.
 */
#include "host/base/cp437.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using host::cp437_from_unicode;
using host::cp437_to_unicode;

TEST(Cp437, KnownCharactersShowAsTheirUnicodeShapes) {
  const struct {
    uint8_t code;
    char32_t shown;
  } cases[] = {
      {0x00, U' '}, {0x01, U'☺'}, {0x03, U'♥'}, {0x10, U'►'}, {0x1F, U'▼'}, {0x20, U' '},
      {0x41, U'A'}, {0x7E, U'~'}, {0x7F, U'⌂'}, {0x80, U'Ç'}, {0x9E, U'₧'}, {0xB0, U'░'},
      {0xB3, U'│'}, {0xC4, U'─'}, {0xC9, U'╔'}, {0xCD, U'═'}, {0xDB, U'█'}, {0xDF, U'▀'},
      {0xE1, U'ß'}, {0xE6, U'µ'}, {0xFA, U'·'}, {0xFE, U'■'}, {0xFF, U' '},
  };
  for (const auto& c : cases) EXPECT_EQ(cp437_to_unicode(c.code), c.shown) << "code " << int(c.code);
}

// A slip in the table (a character twice, a control left in) shows as a
// character that does not find its way back or as a byte a terminal acts on.
TEST(Cp437, EveryCharacterIsPrintableAndDistinct) {
  // Codes 00h and FFh stay out of the loop: both are blanks, checked by value above.
  std::set<char32_t> seen;
  for (int code = 0x01; code <= 0xFE; ++code) {
    const char32_t shown = cp437_to_unicode(static_cast<uint8_t>(code));
    // Rejects the control ranges 00h-1Fh and 7Fh-9Fh.
    EXPECT_FALSE(shown < 0x20 || (shown >= 0x7F && shown < 0xA0)) << "code " << code;
    EXPECT_TRUE(seen.insert(shown).second) << "code " << code << " repeats an earlier character";
    EXPECT_EQ(cp437_from_unicode(shown), code) << "code " << code;
  }
}

// U+2500 to U+259F is the Box Drawing block followed directly by Block Elements.
TEST(Cp437, BoxDrawingRangeIsAllBoxAndBlockCharacters) {
  for (int code = 0xB0; code <= 0xDF; ++code) {
    const char32_t shown = cp437_to_unicode(static_cast<uint8_t>(code));
    EXPECT_TRUE(shown >= 0x2500 && shown <= 0x259F) << "code " << code;
  }
}

TEST(Cp437, TypedCharactersOutsideTheCodePageHaveNoCode) {
  EXPECT_EQ(cp437_from_unicode(U'é'), 0x82);
  // The no-break space goes to FFh, while a plain space goes to 20h.
  EXPECT_EQ(cp437_from_unicode(U'\u00A0'), 0xFF);
  EXPECT_EQ(cp437_from_unicode(U'€'), std::nullopt);
  // Code 00h shows as a blank, yet U+0000 must not lead back to it.
  EXPECT_EQ(cp437_from_unicode(U'\u0000'), std::nullopt);
  EXPECT_EQ(cp437_from_unicode(U'字'), std::nullopt);
}

}  // namespace
