// The characters the video BIOS drew in graphics modes, as the screen's
// cells: written by AH=09h, 0Ah and 0Eh, moved and blanked by AH=06h/07h
// and by a mode set, untouched by pixels drawn any other way.
#include <string>

#include "video_fixture.h"

namespace host::testing {
namespace {

class CharacterShadowTest : public VideoTest {
 protected:
  void at(int row, int col, uint8_t page = 0) {
    int10(0x0200, static_cast<uint16_t>(page << 8), 0, static_cast<uint16_t>(row << 8 | col));
  }
  // AH=09h: `count` copies of `ch` in colour `colour` from the cursor on.
  void write(uint8_t ch, uint8_t colour, uint16_t count, uint8_t page = 0) {
    int10(static_cast<uint16_t>(0x0900 | ch), static_cast<uint16_t>(page << 8 | colour), count);
  }
  std::string row_text(int row) {
    const TextScreen screen = pc().text_screen();
    return screen.row_text(row);
  }
};

struct GridCase {
  uint16_t mode;
  int cols, rows;
};

// Modes of every layout the BIOS draws characters in: CGA four and two
// colours, planar 200 and 480 lines, 256 colours, a VESA planar and a VESA
// 256-colour mode.
constexpr GridCase kGrids[] = {
    {0x04, 40, 25}, {0x06, 80, 25}, {0x0D, 40, 25}, {0x12, 80, 30},
    {0x13, 40, 25}, {0x101, 80, 30}, {0x102, 100, 37}, {0x105, 128, 48},
};

TEST_F(CharacterShadowTest, BiosWritesBecomeTheCellsOfTheModesGrid) {
  for (const GridCase& k : kGrids) {
    SCOPED_TRACE(::testing::Message() << "mode " << std::hex << k.mode);
    set_mode(k.mode);
    at(2, 3);
    write(0x01, 0x03, 4);  // a target's character, four cells
    TextScreen screen = pc().text_screen();
    EXPECT_FALSE(screen.text_mode);
    ASSERT_TRUE(screen.bios_cells);
    EXPECT_EQ(screen.cols, k.cols);
    ASSERT_EQ(screen.rows, k.rows);
    EXPECT_EQ(screen.row_text(2), std::string(3, ' ') + std::string(4, '\x01') + std::string(k.cols - 7, ' '));
    EXPECT_EQ(screen.at(2, 3).attr, 0x03);
    // AH=0Ah leaves the colour to the caller's BL as well in graphics modes.
    at(2, 0);
    int10(0x0A00 | 'x', 0x0005, 1);
    EXPECT_EQ(pc().text_screen().row_text(2)[0], 'x');

    at(k.rows - 1, k.cols - 2);
    int10(0x0E00 | 'O', 0x0002);  // teletype: last two cells of the last row
    int10(0x0E00 | 'K', 0x0002);
    screen = pc().text_screen();
    // The teletype wrapped past the last cell: the page scrolled up a row.
    EXPECT_EQ(screen.row_text(k.rows - 2).substr(k.cols - 2), "OK");
    EXPECT_EQ(screen.row_text(1).substr(3, 4), std::string(4, '\x01'));
    EXPECT_EQ(screen.row_text(k.rows - 1), std::string(k.cols, ' '));

    // AH=06h with no lines clears the window; only its cells go blank.
    int10(0x0600, 0x0000, static_cast<uint16_t>(0 << 8 | 4), static_cast<uint16_t>(1 << 8 | 4));
    screen = pc().text_screen();
    EXPECT_EQ(screen.row_text(1).substr(3, 4), std::string("\x01 \x01\x01", 4));

    // The next mode set starts with a blank grid.
    set_mode(k.mode);
    screen = pc().text_screen();
    ASSERT_TRUE(screen.bios_cells);
    for (int row = 0; row < k.rows; ++row) EXPECT_EQ(screen.row_text(row), std::string(k.cols, ' ')) << row;
  }
}

TEST_F(CharacterShadowTest, ScrollingMovesTheCharactersWithTheirPixels) {
  set_mode(0x12);
  for (uint8_t row = 0; row < 4; ++row) {
    at(row, 0);
    write(static_cast<uint8_t>('a' + row), 0x0F, 2);
  }
  // Rows 0-3, columns 0-0 two lines down (AH=07h): the other column stays.
  int10(0x0702, 0x0100, 0x0000, 0x0300);
  EXPECT_EQ(row_text(0).substr(0, 2), " a");
  EXPECT_EQ(row_text(1).substr(0, 2), " b");
  EXPECT_EQ(row_text(2).substr(0, 2), "ac");
  EXPECT_EQ(row_text(3).substr(0, 2), "bd");
  // The blanked cells take the fill colour as their attribute.
  EXPECT_EQ(pc().text_screen().at(0, 0).attr, 0x01);
}

TEST_F(CharacterShadowTest, PixelsDrawnOtherwiseLeaveTheCharacters) {
  set_mode(0x13);
  at(0, 0);
  write('T', 0x0E, 1);
  // AH=0Ch across the cell, then straight into video memory over it.
  for (uint16_t x = 0; x < 8; ++x) int10(0x0C04, 0, x, 3);
  for (uint16_t x = 0; x < 8; ++x) poke(0xA0000 + 5 * 320 + x, 9);
  EXPECT_EQ(row_text(0)[0], 'T');
  // Until the BIOS writes there again.
  write(' ', 0x0E, 1);
  EXPECT_EQ(row_text(0)[0], ' ');
}

TEST_F(CharacterShadowTest, ExclusiveOrTwiceTakesTheCharacterAway) {
  set_mode(0x12);
  at(5, 5);
  write('X', 0x8F, 1);
  EXPECT_EQ(row_text(5)[5], 'X');
  write('X', 0x8F, 1);
  EXPECT_EQ(row_text(5)[5], ' ');
  // In colour 3 over a background of 3, then in 15: the dots turn 0, then
  // 15, and the character stands (the calibration writes every character so).
  write('Y', 0x83, 1);
  write('Y', 0x8F, 1);
  EXPECT_EQ(row_text(5)[5], 'Y');
}

TEST_F(CharacterShadowTest, PlanarPagesKeepTheirOwnCharacters) {
  set_mode(0x0D);
  at(0, 0, 1);
  write('1', 0x0F, 1, 1);
  EXPECT_EQ(row_text(0)[0], ' ') << "page 0 is shown";
  int10(0x0501);
  EXPECT_EQ(row_text(0)[0], '1');
}

TEST_F(CharacterShadowTest, AnotherCharacterGridStartsBlank) {
  set_mode(0x12);
  at(0, 0);
  write('Z', 0x0F, 1);
  // AX=1123h BL=3: the 8x8 font, 43 rows.
  int10(0x1123, 0x0003);
  const TextScreen screen = pc().text_screen();
  EXPECT_EQ(screen.rows, 43);
  EXPECT_EQ(screen.row_text(0), std::string(80, ' '));
}

TEST_F(CharacterShadowTest, TextModesStillReadVideoMemory) {
  set_mode(0x03);
  poke(0xB8000, 'Q');
  const TextScreen screen = pc().text_screen();
  EXPECT_TRUE(screen.text_mode);
  EXPECT_FALSE(screen.bios_cells);
  EXPECT_EQ(screen.row_text(0)[0], 'Q');
}

}  // namespace
}  // namespace host::testing
