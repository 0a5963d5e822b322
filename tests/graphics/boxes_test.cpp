// Boxes in a 256-colour mode: the outline, the optional arguments by count,
// clipping, and the fill's walk through the banks of the window.
#include "graphics/boxes.h"

#include <gmock/gmock.h>

#include <vector>

#include "graphics/banked_window.h"
#include "graphics/video_mode.h"
#include "tests/graphics/graphics_fixture.h"

namespace {

using graphics_test::GraphicsTest;
using Move = graphics_test::LoggingMachine::WindowMove;
using ::testing::ElementsAre;

class BoxTest : public GraphicsTest {
 protected:
  BoxTest() { start_in(0x101); }

  // What a box from (top, left) to (bottom, right) should leave on a screen
  // of `ground`: `edge` on its outline, `inside` within it.
  void expect_box(int top, int left, int bottom, int right, uint8_t edge, uint8_t inside, uint8_t ground) {
    for (int y = top - 1; y <= bottom + 1; ++y) {
      for (int x = left - 1; x <= right + 1; ++x) {
        if (y < 0 || x < 0) continue;
        const bool outside = y < top || y > bottom || x < left || x > right;
        const bool on_edge = !outside && (y == top || y == bottom || x == left || x == right);
        const uint8_t want = outside ? ground : on_edge ? edge : inside;
        ASSERT_EQ(pixel(y, x), want) << "y " << y << " x " << x;
      }
    }
  }
};

TEST_F(BoxTest, OptionalArgumentsCountByHowManyAreGiven) {
  enum class Form { kOutline, kFill, kFillOperation, kFillFlag };
  struct Case {
    const char* what;
    Form form;
    int operation, flag;
    uint8_t edge, inside;  // over a ground of 0x30, border 0x0C, fill 0x05
  };
  const Case cases[] = {
      {"five: outline, replace", Form::kOutline, 0, 0, 0x0C, 0x30},
      {"six: filled, replace", Form::kFill, 0, 0, 0x0C, 0x05},
      {"seven: filled under the operation", Form::kFillOperation, 1, 0, 0x3C, 0x35},
      {"eight, flag 0: outline", Form::kFillFlag, 3, 0, 0x0C, 0x30},
      {"eight, flag 1: filled", Form::kFillFlag, 3, 1, 0x0C, 0x05},
      {"eight, flag 2: filled", Form::kFillFlag, 3, 2, 0x0C, 0x05},
      {"eight, flag 100h: only the low byte counts", Form::kFillFlag, 3, 0x100, 0x0C, 0x30},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    start_in(0x101);
    paint_area(9, 19, 21, 41, 0x30);
    switch (k.form) {
      case Form::kOutline: BOX_256(c(), 10, 20, 20, 40, 0x0C); break;
      case Form::kFill: BOX_256(c(), 10, 20, 20, 40, 0x0C, 0x05); break;
      case Form::kFillOperation: BOX_256(c(), 10, 20, 20, 40, 0x0C, 0x05, k.operation); break;
      case Form::kFillFlag: BOX_256(c(), 10, 20, 20, 40, 0x0C, 0x05, k.operation, k.flag); break;
    }
    expect_box(10, 20, 20, 40, k.edge, k.inside, 0x30);
  }
}

TEST_F(BoxTest, ExclusiveOrLeavesTheCornersAsTheyWere) {
  paint_area(5, 5, 15, 25, 0x33);
  BOX_256(c(), 5, 5, 15, 25, 0x0F, 0, 0, 0);
  for (const auto& [y, x] : {std::pair{5, 5}, {5, 25}, {15, 5}, {15, 25}}) EXPECT_EQ(pixel(y, x), 0x33);
  EXPECT_EQ(pixel(5, 6), 0x3C);
  EXPECT_EQ(pixel(10, 25), 0x3C);
  EXPECT_EQ(pixel(15, 24), 0x3C);
  EXPECT_EQ(pixel(6, 5), 0x3C);
  EXPECT_EQ(pixel(10, 10), 0x33);
}

TEST_F(BoxTest, CornersInAnyOrderDrawTheSameBox) {
  BOX_256(c(), 5, 15, 10, 20, 7, 2);
  const auto expected = area(0, 0, 30, 30);
  for (const auto& [y1, x1, y2, x2] : {std::tuple{10, 20, 5, 15}, {5, 20, 10, 15}, {10, 15, 5, 20}}) {
    SCOPED_TRACE(testing::Message() << y1 << "," << x1 << "," << y2 << "," << x2);
    start_in(0x101);
    BOX_256(c(), y1, x1, y2, x2, 7, 2);
    EXPECT_EQ(area(0, 0, 30, 30), expected);
  }
}

TEST_F(BoxTest, BoxesWithoutAnInteriorDrawTheirEdgesOnly) {
  struct Case {
    const char* what;
    int y1, x1, y2, x2;
  };
  const Case cases[] = {
      {"one row", 10, 10, 10, 30},
      {"one column", 10, 10, 30, 10},
      {"two pixels wide", 10, 10, 30, 11},
      {"two pixels high", 10, 10, 11, 30},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    start_in(0x101);
    BOX_256(c(), k.y1, k.x1, k.y2, k.x2, 0x0E, 0x0B, 3, 1);
    std::vector<std::pair<int, int>> expected;
    for (int y = k.y1; y <= k.y2; ++y)
      for (int x = k.x1; x <= k.x2; ++x) expected.emplace_back(x, y);
    EXPECT_THAT(lit_pixels(), ::testing::UnorderedElementsAreArray(expected));
    for (const auto& [x, y] : expected) EXPECT_EQ(pixel(y, x), 0x0E);
  }
}

TEST_F(BoxTest, ClippingCutsTheOutlineAndTheFill) {
  BOX_256(c(), -5, -5, 10, 10, 0x0F, 0x03);
  // The top and left edges lie off the screen; the fill reaches its edges.
  EXPECT_EQ(pixel(0, 0), 0x03);
  EXPECT_EQ(pixel(9, 9), 0x03);
  EXPECT_EQ(pixel(0, 10), 0x0F);
  EXPECT_EQ(pixel(10, 0), 0x0F);
  EXPECT_EQ(pixel(11, 0), 0x00);
  EXPECT_EQ(lit_pixels().size(), 11u * 11u);

  start_in(0x101);
  state.video.clip = graphics::ClipRect{100, 100, 200, 150};
  BOX_256(c(), 90, 90, 160, 300, 0x0F, 0x03);
  EXPECT_EQ(pixel(100, 100), 0x03);  // the outline lies outside; the fill runs up to the clip's edges
  EXPECT_EQ(pixel(150, 200), 0x03);
  EXPECT_EQ(pixel(160, 150), 0x00);  // the bottom edge lies below the clip
  EXPECT_EQ(lit_pixels().size(), 101u * 51u);
}

TEST_F(BoxTest, BoxWhollyOutsideTheScreenDrawsNothing) {
  for (const auto& [y1, x1, y2, x2] :
       {std::tuple{-20, 0, -1, 50}, {480, 0, 500, 50}, {0, -30, 40, -1}, {0, 640, 40, 700}}) {
    SCOPED_TRACE(testing::Message() << y1 << "," << x1 << "," << y2 << "," << x2);
    BOX_256(c(), y1, x1, y2, x2, 0x0F, 0x03);
    EXPECT_TRUE(m().window_moves.empty());
  }
  EXPECT_TRUE(lit_pixels().empty());
}

TEST_F(BoxTest, FillWritesEveryInteriorByteOnceAcrossBankBoundaries) {
  struct Case {
    const char* what;
    uint16_t mode, granularity_kb;
    int top, left, bottom, right;
    std::vector<uint16_t> fill_banks;  // window positions of the fill, in order
  };
  const Case cases[] = {
      // The 4096-byte boundary falls in row 6 at x 256.
      {"4 KB, rows 6 and 7", 0x101, 4, 5, 100, 8, 400, {0, 1}},
      {"64 KB, the whole screen", 0x101, 64, 0, 0, 479, 639, {0, 1, 2, 3, 4}},
      // Rows wider than a bank: each row crosses a boundary.
      {"1 KB, rows wider than a bank", 0x107, 1, 0, 0, 3, 1279, {1, 2, 3}},
      // From one row start to the next the walk may pass a bank it never
      // writes in: bank 5 lies between row 3 (bank 4) and row 4 (bank 6).
      {"1 KB, a column at the right edge", 0x107, 1, 0, 1277, 5, 1279, {2, 3, 4, 6}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    start_in(k.mode, granularity(k.granularity_kb));
    // XOR: a byte written twice would read 0 again.
    BOX_256(c(), k.top, k.left, k.bottom, k.right, 0, 0x5A, 0, 1);
    const auto width = static_cast<uint32_t>(state.video.width);
    for (int y = k.top - 1; y <= k.bottom + 1; ++y) {
      for (int x = k.left - 1; x <= k.right + 1; ++x) {
        if (y < 0 || x < 0 || x >= static_cast<int>(width) || y >= state.video.height) continue;
        const bool interior = y > k.top && y < k.bottom && x > k.left && x < k.right;
        ASSERT_EQ(pixel(y, x), interior ? 0x5A : 0x00) << "y " << y << " x " << x;
      }
    }
    // The window moves only to a bank it is not at: the outline's lines as
    // they cross banks, the fill at its start (unless the outline's last
    // pixel, the bottom left corner, left it there) and at each bank it
    // enters.
    const std::vector<Move>& moves = m().window_moves;
    for (size_t i = 1; i < moves.size(); ++i) EXPECT_NE(moves[i].bank, moves[i - 1].bank) << "move " << i;
    std::vector<uint16_t> fill_banks = k.fill_banks;
    const auto corner = graphics::pixel_address(state.video, static_cast<uint16_t>(k.bottom), static_cast<uint16_t>(k.left));
    if (corner.bank == fill_banks.front()) fill_banks.erase(fill_banks.begin());
    ASSERT_GE(moves.size(), fill_banks.size());
    std::vector<uint16_t> last_banks;
    for (size_t i = moves.size() - fill_banks.size(); i < moves.size(); ++i) last_banks.push_back(moves[i].bank);
    EXPECT_EQ(last_banks, fill_banks);
  }
}

TEST_F(BoxTest, FillUnderEachOperation) {
  struct Case {
    int operation;
    uint8_t expected;  // over 5Ah with fill 0Fh
  };
  const Case cases[] = {{0, 0x55}, {1, 0x5F}, {2, 0x0A}, {3, 0x0F}, {9, 0xA5}, {5, 0x0F}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.operation);
    start_in(0x101, granularity(4));
    paint_area(5, 250, 8, 260, 0x5A);
    BOX_256(c(), 5, 250, 8, 260, 0x5A, 0x0F, k.operation);
    EXPECT_EQ(pixel(6, 251), k.expected);
    EXPECT_EQ(pixel(6, 256), k.expected);  // past the bank boundary
    EXPECT_EQ(pixel(7, 259), k.expected);
  }
}

}  // namespace
