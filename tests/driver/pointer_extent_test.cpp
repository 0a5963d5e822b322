/*
 * Checks, from one table, the width and height that pointer_extent gives for a video mode byte, a
 * column count, the last row's number and a row in force. Every table entry runs as a test of its
 * own and shares no state with the others, so entries can be added or moved freely.
 */
#include <gtest/gtest.h>

#include "driver/pointer_extent.h"

namespace driver {
namespace {

struct ExtentCase {
  const char* what;
  uint8_t mode;
  uint16_t columns;
  // Counted from 0: 24 means 25 rows.
  uint8_t last_row;
  int row_in_force;
  driver::PointerExtent expected;
};
void PrintTo(const ExtentCase& c, std::ostream* os) { *os << c.what; }

class Extent : public ::testing::TestWithParam<ExtentCase> {};

TEST_P(Extent, ForTheMode) {
  const ExtentCase& c = GetParam();
  EXPECT_EQ(driver::pointer_extent(c.mode, c.columns, c.last_row, c.row_in_force), c.expected) << c.what;
}

// Text heights are rows times 8: last row 49 gives 50 * 8 = 400, while 0 counts as 25 rows and
// gives 200. Row 19 gives 800 x 600 under mode 6Ah but changes nothing under 03h.
INSTANTIATE_TEST_SUITE_P(
    Modes, Extent,
    ::testing::Values(ExtentCase{"80 x 25 text", 0x03, 80, 24, 4, {640, 200}},
                      ExtentCase{"40 x 25 text counts 16 a column", 0x01, 40, 24, 4, {640, 200}},
                      ExtentCase{"80 x 50 text", 0x03, 80, 49, 4, {640, 400}},
                      ExtentCase{"monochrome text", 0x07, 80, 24, 8, {640, 200}},
                      ExtentCase{"rows byte never set", 0x03, 80, 0, 4, {640, 200}},
                      ExtentCase{"mode byte with the keep-memory bit", 0x83, 80, 24, 4, {640, 200}},
                      ExtentCase{"CGA 320 x 200", 0x04, 40, 24, 5, {640, 200}},
                      ExtentCase{"CGA 640 x 200", 0x06, 80, 24, 7, {640, 200}},
                      ExtentCase{"EGA 640 x 350", 0x10, 80, 24, 12, {640, 350}},
                      ExtentCase{"VGA 640 x 480", 0x12, 80, 29, 14, {640, 480}},
                      ExtentCase{"256 colours 320 x 200", 0x13, 40, 24, 15, {640, 200}},
                      ExtentCase{"text mode wins over a VESA row in force", 0x03, 80, 24, 19, {640, 200}},
                      ExtentCase{"VESA 800 x 600 by its row", 0x6A, 100, 36, 19, {800, 600}},
                      ExtentCase{"VESA text 132 x 43 by its row", 0x6A, 132, 42, 26, {1056, 350}},
                      ExtentCase{"VESA 320 x 200 counts 640 across", 0x6A, 40, 24, 29, {640, 200}},
                      ExtentCase{"unknown mode, VGA row: text rule", 0x6A, 80, 24, 4, {640, 200}}));

}  // namespace
}  // namespace driver
