// Colour texts in the programs' notation to attributes, and colour sets.
#include "console/colour.h"

#include <gtest/gtest.h>

namespace {

using console::colour;

TEST(Colour, TextsBecomeTheirAttributes) {
  struct Case {
    const char* text;
    uint8_t attribute;
  };
  const Case cases[] = {
      {"W/N", 0x07},   {"N/W", 0x70},  {"W+/B", 0x1F},  {"GR+/R", 0x4E}, {"GR/B", 0x16},
      {"B+/B", 0x19},  {"BG/BG", 0x33}, {"RB+/B", 0x1D}, {"N+/G", 0x28},  {"R+/N*", 0x8C},
      {"R*/N", 0x84},  {"*R/N", 0x84},  // the marks count wherever they stand
      {"GB/N", 0x03},  {"RG/N", 0x06},  // letters add up in any order
      {"g+/bg", 0x3A},                  // lower case as well
      {"N", 0x00},     {"W", 0x07},     {"", 0x00},    // a missing side is black
      {"/B", 0x10},
  };
  for (const Case& c : cases) EXPECT_EQ(colour(c.text), c.attribute) << '"' << c.text << '"';
}

TEST(Colour, ASetTakesItsColoursInOrder) {
  constexpr console::ColourSet form = console::colour_set("N/W,G+/N,N,N,G+/B");
  static_assert(form.standard == 0x70 && form.enhanced == 0x0A && form.unselected == 0x1A);
  EXPECT_EQ(form.border, 0x00);
  EXPECT_EQ(form.background, 0x00);

  // Left-out colours keep their defaults; a missing unselected colour is the enhanced one.
  const console::ColourSet partial = console::colour_set("W+/B,GR+/R");
  EXPECT_EQ(partial.standard, 0x1F);
  EXPECT_EQ(partial.enhanced, 0x4E);
  EXPECT_EQ(partial.unselected, 0x4E);
  EXPECT_EQ(console::colour_set(",,,,R/W").standard, console::kDefaultColours.standard);
  EXPECT_EQ(console::colour_set(",,,,R/W").unselected, 0x74);
  EXPECT_EQ(console::colour_set(""), console::kDefaultColours);
}

}  // namespace
