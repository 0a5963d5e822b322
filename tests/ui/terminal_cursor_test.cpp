#include "host/ui/terminal_cursor.h"

#include <gtest/gtest.h>

namespace {

using host::CellPos;

TEST(TerminalCursor, ShortestMove) {
  const struct {
    std::optional<CellPos> from;
    CellPos to;
    std::string move;
  } cases[] = {
      {std::nullopt, {0, 0}, "\x1b[H"},
      {std::nullopt, {4, 0}, "\x1b[5H"},
      {std::nullopt, {24, 79}, "\x1b[25;80H"},
      {CellPos{3, 7}, {3, 7}, ""},
      {CellPos{5, 10}, {5, 0}, "\r"},
      {CellPos{5, 10}, {5, 9}, "\b"},
      {CellPos{5, 10}, {5, 11}, "\x1b[C"},
      {CellPos{5, 10}, {5, 15}, "\x1b[5C"},
      {CellPos{5, 10}, {5, 7}, "\x1b[3D"},
      {CellPos{5, 70}, {5, 5}, "\x1b[6G"},     // a column jump beats 65 to the left
      {CellPos{5, 10}, {6, 10}, "\x1b[B"},
      {CellPos{5, 10}, {2, 10}, "\x1b[3A"},
      {CellPos{15, 10}, {16, 0}, "\x1b[B\r"},
      {CellPos{5, 10}, {6, 0}, "\x1b[7H"},     // as short as down and back: absolute
      {CellPos{20, 3}, {0, 0}, "\x1b[H"},       // home beats up and back
      {CellPos{0, 0}, {12, 40}, "\x1b[13;41H"},  // one absolute move beats two relative ones
  };
  for (const auto& c : cases) {
    const std::string from = c.from ? std::to_string(c.from->row) + "," + std::to_string(c.from->col) : "unknown";
    EXPECT_EQ(host::cursor_move(c.from, c.to), c.move) << from << " -> " << c.to.row << "," << c.to.col;
  }
}

}  // namespace
