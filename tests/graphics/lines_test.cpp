// Lines in a 256-colour mode: the integer walk, clipping and the write
// operations, checked in the video memory of the emulated adapter.
#include "graphics/lines.h"

#include <gmock/gmock.h>

#include <utility>
#include <vector>

#include "graphics/video_mode.h"
#include "tests/graphics/graphics_fixture.h"

namespace {

using graphics_test::GraphicsTest;
using ::testing::ElementsAre;
using ::testing::UnorderedElementsAreArray;
using Points = std::vector<std::pair<int, int>>;  // (x, y)

// Row y from x `from` to `to`.
Points row_pixels(int y, int from, int to) {
  Points p;
  for (int x = from; x <= to; ++x) p.emplace_back(x, y);
  return p;
}

class LineTest : public GraphicsTest {
 protected:
  LineTest() { start_in(0x101); }
};

TEST_F(LineTest, GeneralLinesTakeTheIntegerStepsAndEndOnTheSecondPoint) {
  struct Case {
    int y1, x1, y2, x2;
    Points pixels;
  };
  const Case cases[] = {
      {0, 0, 2, 5, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}, {5, 2}}},
      // After the first pixel e equals the half: a tie keeps the row.
      {0, 0, 2, 4, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}}},
      {0, 0, 5, 2, {{0, 0}, {0, 1}, {1, 2}, {1, 3}, {2, 4}, {2, 5}}},
      // Walking up and to the right, y-major, from the first point.
      {5, 0, 0, 2, {{0, 5}, {0, 4}, {1, 3}, {1, 2}, {2, 1}, {2, 0}}},
      // Walking left: the ties fall the other way.
      {10, 14, 12, 10, {{14, 10}, {13, 10}, {12, 11}, {11, 11}, {10, 12}}},
      {3, 3, 6, 6, {{3, 3}, {4, 4}, {5, 5}, {6, 6}}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << "(" << k.y1 << "," << k.x1 << ")-(" << k.y2 << "," << k.x2 << ")");
    start_in(0x101);
    LINE_256(c(), k.y1, k.x1, k.y2, k.x2, 9, 3);
    EXPECT_THAT(lit_pixels(), UnorderedElementsAreArray(k.pixels));
    for (const auto& [x, y] : k.pixels) EXPECT_EQ(pixel(y, x), 9);
  }
}

TEST_F(LineTest, ClippingKeepsOnlyThePixelsInsideTheRectangle) {
  struct Case {
    const char* what;
    graphics::ClipRect clip;  // x-min, y-min, x-max, y-max; all zero: the screen
    int y1, x1, y2, x2;
    Points pixels;
  };
  const Case cases[] = {
      {"row from x -10 to 10", {}, 5, -10, 5, 10, row_pixels(5, 0, 10)},
      {"row off the right edge", {}, 5, 700, 5, 800, {}},
      {"row right to left across the edge", {}, 7, 645, 7, 636, row_pixels(7, 636, 639)},
      {"row above the screen", {}, -1, 0, -1, 20, {}},
      {"column from y -3 to 2", {}, -3, 4, 2, 4, {{4, 0}, {4, 1}, {4, 2}}},
      {"column below the screen", {}, 480, 4, 600, 4, {}},
      {"column at x -1", {}, 0, -1, 30, -1, {}},
      {"general line into the top left corner", {}, -2, -5, 0, 0, {{0, 0}}},
      {"general line through a small clip", {2, 0, 4, 2}, 0, 0, 2, 5, {{2, 1}, {3, 1}, {4, 2}}},
      {"point outside the clip", {10, 10, 20, 20}, 5, 5, 5, 5, {}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    start_in(0x101);
    if (k.clip != graphics::ClipRect{}) state.video.clip = k.clip;
    LINE_256(c(), k.y1, k.x1, k.y2, k.x2, 12, 3);
    EXPECT_THAT(lit_pixels(), UnorderedElementsAreArray(k.pixels));
  }
}

TEST_F(LineTest, ClippedGeneralLineKeepsTheUnclippedPositions) {
  LINE_256(c(), 0, 0, 40, 100, 1, 3);
  const Points whole = lit_pixels();
  start_in(0x101);
  state.video.clip = graphics::ClipRect{30, 5, 70, 30};
  LINE_256(c(), 0, 0, 40, 100, 1, 3);
  Points inside;
  for (const auto& [x, y] : whole)
    if (x >= 30 && x <= 70 && y >= 5 && y <= 30) inside.emplace_back(x, y);
  ASSERT_FALSE(inside.empty());
  EXPECT_THAT(lit_pixels(), UnorderedElementsAreArray(inside));
}

TEST_F(LineTest, WriteOperationsCombineWithThePixelThere) {
  struct Case {
    int operation;
    uint8_t expected;  // over 5Ah with colour 0Fh
  };
  const Case cases[] = {
      {0, 0x55}, {1, 0x5F}, {2, 0x0A}, {3, 0x0F}, {9, 0xA5},
      // Every other code stores the colour; 4, 5 and 6 mean something in text alone.
      {4, 0x0F}, {5, 0x0F}, {6, 0x0F}, {7, 0x0F}, {255, 0x0F},
      // Only the low byte counts.
      {0x109, 0xA5}, {0x300, 0x55},
  };
  int y = 0;
  for (const Case& k : cases) {
    SCOPED_TRACE(k.operation);
    paint_area(y, 0, y + 2, 3, 0x5A);
    LINE_256(c(), y, 1, y, 2, 0x0F, k.operation);     // horizontal
    LINE_256(c(), y + 1, 0, y + 2, 0, 0x0F, k.operation);  // vertical
    LINE_256(c(), y + 1, 2, y + 2, 3, 0x0F, k.operation);  // general
    EXPECT_THAT(area(y, 0, y, 3), ElementsAre(0x5A, k.expected, k.expected, 0x5A));
    EXPECT_EQ(pixel(y + 1, 0), k.expected);
    EXPECT_EQ(pixel(y + 2, 0), k.expected);
    EXPECT_EQ(pixel(y + 1, 2), k.expected);
    EXPECT_EQ(pixel(y + 2, 3), k.expected);
    EXPECT_EQ(pixel(y + 1, 1), 0x5A);
    y += 4;
  }
}

TEST_F(LineTest, OperationLeftOutIsExclusiveOr) {
  paint_area(0, 0, 0, 4, 0x0F);
  LINE_256(c(), 0, 0, 0, 4, 0x03);
  EXPECT_THAT(area(0, 0, 0, 4), ElementsAre(0x0C, 0x0C, 0x0C, 0x0C, 0x0C));
}

TEST_F(LineTest, InvertingTwiceGivesThePixelsBack) {
  paint_area(20, 20, 30, 40, 0x21);
  paint(25, 30, 0x00);
  const auto before = area(20, 20, 30, 40);
  LINE_256(c(), 20, 20, 30, 40, 0x77, 9);
  EXPECT_NE(area(20, 20, 30, 40), before);
  LINE_256(c(), 20, 20, 30, 40, 0x77, 9);
  EXPECT_EQ(area(20, 20, 30, 40), before);
}

TEST_F(LineTest, CoordinatesCountByTheirLow16Bits) {
  LINE_256(c(), 0x10000 + 3, 0x20000 + 7, 3, 9, 0x44, 3);
  EXPECT_THAT(lit_pixels(), UnorderedElementsAreArray(row_pixels(3, 7, 9)));
}

}  // namespace
