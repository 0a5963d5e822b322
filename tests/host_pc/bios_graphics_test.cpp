// The video BIOS in graphics modes: pixels written and read (AH=0Ch/0Dh) in
// every layout, characters drawn from the graphics fonts (AH=09h/0Eh) with
// and without exclusive-or, and scrolling that fills with a colour.
#include <string>

#include "host/pc/bios/rom_fonts.h"
#include "video_fixture.h"

namespace host::testing {
namespace {

// Drives the video BIOS through INT 10h and checks the outcome three ways: by reading pixels back,
// by looking at video memory, and by comparing the rendered frame. A test sets its mode first,
// then the cursor where characters are drawn, and takes the frame last. Expected pixel values are
// turned into RGB before they meet the frame. A character cell is cut from the frame as one byte
// per row, the same form as the font's bytes, so glyphs compare directly.
class BiosGraphicsTest : public VideoTest {
 protected:
  // From 100h up, the modes count as 256-colour except 102h, 104h and 106h, so 105h reads the DAC
  // directly while 102h goes through a palette register. A 16-colour mode added to the tests has
  // to be excluded here too.
  bool eight_bit(uint16_t mode) { return mode == 0x13 || (mode >= 0x100 && mode != 0x102 && mode != 0x104 && mode != 0x106); }
  // The colour a pixel value shows: the DAC register itself in 256-colour
  // modes, else through the attribute controller's palette register.
  Rgb shown(uint16_t mode, uint8_t value) { return eight_bit(mode) ? dac_rgb(value) : dac_rgb(int10(0x1007, value).bh()); }
  void put_pixel(uint16_t x, uint16_t y, uint8_t colour, uint8_t page = 0) {
    int10(static_cast<uint16_t>(0x0C00 | colour), static_cast<uint16_t>(page << 8), x, y);
  }
  uint8_t get_pixel(uint16_t x, uint16_t y) { return int10(0x0D00, 0, x, y).al(); }
  void at(int row, int col) { int10(0x0200, 0, 0, static_cast<uint16_t>(row << 8 | col)); }
  // The rows of a cell that show `fg`.
  std::vector<uint8_t> cell(const Frame& f, int row, int col, int height, Rgb fg) {
    std::vector<uint8_t> rows;
    // Bit 7 is the leftmost pixel, as in the ROM fonts: dots at x 0 and 7 give 81h. The match is
    // on RGB, so two pixel values that show the same colour cannot be told apart.
    for (int y = 0; y < height; ++y) {
      uint8_t bits = 0;
      for (int x = 0; x < 8; ++x)
        if (pixel(f, col * 8 + x, row * height + y) == fg) bits = static_cast<uint8_t>(bits | (0x80 >> x));
      rows.push_back(bits);
    }
    return rows;
  }
  static std::vector<uint8_t> rom_glyph(uint8_t ch, int height) {
    const auto font = rom_font(height);
    // Glyphs lie one after another, `height` bytes each: 'A' (65) at height 16 takes bytes 1040 to
    // 1055.
    return std::vector<uint8_t>(font.begin() + ch * height, font.begin() + (ch + 1) * height);
  }
};

struct PixelCase {
  uint16_t mode;
  uint16_t x, y;
  uint8_t colour;
};

TEST_F(BiosGraphicsTest, PixelsRoundTripAndShowInEveryLayout) {
  // Every x is at least 1, because the test also reads the pixel to its left, and each colour fits
  // the depth of its mode.
  const PixelCase cases[] = {
      {0x04, 1, 1, 2},       {0x05, 319, 199, 3},   {0x06, 9, 3, 1},      {0x0D, 100, 50, 14},
      {0x0E, 639, 199, 9},   {0x0F, 7, 349, 5},     {0x10, 320, 175, 12}, {0x11, 1, 479, 1},
      {0x12, 638, 300, 10},  {0x13, 160, 100, 200}, {0x101, 639, 479, 77}, {0x102, 799, 599, 6},
      {0x105, 1000, 700, 250}, {0x106, 1279, 1023, 13}, {0x107, 3, 1000, 1},
  };
  for (const PixelCase& k : cases) {
    SCOPED_TRACE(::testing::Message() << std::hex << k.mode);
    set_mode(k.mode);
    put_pixel(k.x, k.y, k.colour);
    EXPECT_EQ(get_pixel(k.x, k.y), k.colour);
    // The left neighbour often shares a byte with the pixel, so a 0 here shows that the write
    // changed only its own bits.
    EXPECT_EQ(get_pixel(static_cast<uint16_t>(k.x - 1), k.y), 0);
    const Frame f = pc().frame();
    EXPECT_EQ(pixel(f, k.x, k.y), shown(k.mode, k.colour));
    EXPECT_EQ(pixel(f, k.x - 1, k.y), shown(k.mode, 0));
  }
}

TEST_F(BiosGraphicsTest, PixelsOutsideTheScreenAreIgnored) {
  set_mode(0x12);
  put_pixel(640, 0, 15);
  put_pixel(0, 480, 15);
  EXPECT_EQ(get_pixel(640, 0), 0);
  const Frame f = pc().frame();
  EXPECT_EQ(pixel(f, 0, 0), shown(0x12, 0));
  // Without a range check x 640 would be byte 80 of the planes, the first pixel of row 1.
  EXPECT_EQ(pixel(f, 0, 1), shown(0x12, 0));
}

TEST_F(BiosGraphicsTest, Bit7OfTheColourCombinesByExclusiveOrExceptIn256Colours) {
  for (uint16_t mode : std::initializer_list<uint16_t>{0x04, 0x06, 0x12, 0x102}) {
    SCOPED_TRACE(mode);
    set_mode(mode);
    put_pixel(10, 10, 0x01);
    // 81h is colour 1 with the exclusive-or bit: 1 xor 1 gives 0, and the same write again gives 0
    // xor 1 = 1.
    put_pixel(10, 10, 0x81);
    EXPECT_EQ(get_pixel(10, 10), 0);
    put_pixel(10, 10, 0x81);
    EXPECT_EQ(get_pixel(10, 10), 1);
  }
  set_mode(0x13);
  // With 256 colours all eight bits are the colour, so 85h has to be stored whole.
  put_pixel(10, 10, 0x85);
  EXPECT_EQ(get_pixel(10, 10), 0x85);
}

TEST_F(BiosGraphicsTest, CgaModesInterleaveTheirRows) {
  struct Case {
    uint8_t mode;
    uint16_t x, y;
    uint8_t colour;
    uint32_t address;
    uint8_t byte;
  };
  // In the last case row 3 is the second odd row, hence 2000h + 80; x 9 is bit 6 of byte 1, hence
  // 40h.
  const Case cases[] = {
      {0x04, 1, 1, 2, 0xB8000 + 0x2000, 0x20},  // odd row: 8 KB on; pixel 1 in bits 5-4
      {0x04, 4, 2, 3, 0xB8000 + 80 + 1, 0xC0},  // row 2 is the second even row
      {0x06, 9, 3, 1, 0xB8000 + 0x2000 + 80 + 1, 0x40},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.address);
    set_mode(k.mode);
    put_pixel(k.x, k.y, k.colour);
    EXPECT_EQ(peek(k.address), k.byte);
  }
}

TEST_F(BiosGraphicsTest, PlanarModesSpreadAPixelOverThePlanes) {
  set_mode(0x12);
  put_pixel(10, 1, 0x0A);  // planes 1 and 3
  // Rows are 80 bytes long, so row 1 starts at 80, and pixel 10 lies in the next byte at bit 5
  // (80h >> 2 = 20h).
  const uint32_t at = 80 + 1;
  EXPECT_EQ(vga().plane_byte(0, at), 0x00);
  EXPECT_EQ(vga().plane_byte(1, at), 0x20);
  EXPECT_EQ(vga().plane_byte(2, at), 0x00);
  EXPECT_EQ(vga().plane_byte(3, at), 0x20);
}

struct GlyphCase {
  uint16_t mode;
  int row, col, height;
  uint8_t ch;
};

TEST_F(BiosGraphicsTest, CharactersAreDrawnFromTheGraphicsFont) {
  // Many cases use the last cell of the grid, where a wrong row or column count would show. In
  // mode 102h, 600 lines hold 37 whole rows of 16, so row 36 is the last.
  const GlyphCase cases[] = {
      {0x12, 2, 5, 16, 'A'},   {0x10, 24, 79, 14, 'g'}, {0x0D, 0, 0, 8, 0xC9},  {0x13, 24, 39, 8, '@'},
      {0x04, 3, 3, 8, 0xDA},   {0x06, 1, 1, 8, 'Q'},    {0x101, 29, 79, 16, 'Z'}, {0x102, 36, 99, 16, 'k'},
      {0x107, 63, 159, 16, 0x01},
  };
  for (const GlyphCase& k : cases) {
    SCOPED_TRACE(::testing::Message() << std::hex << k.mode);
    set_mode(k.mode);
    at(k.row, k.col);
    // Mode 06h has one bit per pixel, so 1 is its only lit colour.
    const uint8_t colour = k.mode == 0x06 ? 1 : 3;
    int10(static_cast<uint16_t>(0x0900 | k.ch), colour, 1);
    EXPECT_EQ(cell(pc().frame(), k.row, k.col, k.height, shown(k.mode, colour)), rom_glyph(k.ch, k.height));
  }
}

TEST_F(BiosGraphicsTest, ExclusiveOrCharactersTurnTheBackgroundsColourIntoTheirOwn) {
  // As the calibration writes on a background of colour 3: first the
  // character in colour 3 by exclusive-or (its dots become 0), then in
  // colour 15 by exclusive-or.
  set_mode(0x12);
  // Clears rows 0 to 29 and columns 0 to 79, the whole screen, to the background of colour 3 that
  // the exclusive-or below depends on.
  int10(0x0600, 0x3300, 0x0000, 0x1D4F);
  at(4, 4);
  int10(0x0941, 0x0083, 1);
  int10(0x0941, 0x008F, 1);
  const Frame f = pc().frame();
  EXPECT_EQ(cell(f, 4, 4, 16, shown(0x12, 15)), rom_glyph('A', 16));
  // Exclusive-or touches only the glyph's dots, so the dots still in colour 3 must be the exact
  // complement of the glyph.
  const auto rest = cell(f, 4, 4, 16, shown(0x12, 3));
  for (int y = 0; y < 16; ++y) EXPECT_EQ(rest[static_cast<size_t>(y)], static_cast<uint8_t>(~rom_glyph('A', 16)[static_cast<size_t>(y)]));
  // Without exclusive-or the cell's other dots become colour 0.
  int10(0x0941, 0x000F, 1);
  EXPECT_EQ(cell(pc().frame(), 4, 4, 16, shown(0x12, 0)), [] {
    auto inverse = rom_glyph('A', 16);
    for (uint8_t& b : inverse) b = static_cast<uint8_t>(~b);
    return inverse;
  }());
}

TEST_F(BiosGraphicsTest, The256ColourModesDrawOnTheBackgroundColourInBh) {
  set_mode(0x13);
  at(1, 1);
  int10(0x0948, 0x030E, 1);  // 'H' in 14 on 3
  const Frame f = pc().frame();
  const auto glyph = rom_glyph('H', 8);
  EXPECT_EQ(cell(f, 1, 1, 8, dac_rgb(14)), glyph);
  auto background = glyph;
  for (uint8_t& b : background) b = static_cast<uint8_t>(~b);
  EXPECT_EQ(cell(f, 1, 1, 8, dac_rgb(3)), background);
  // Any background colour, not only those that could be page numbers.
  int10(0x0948, 0xC80E, 1);
  EXPECT_EQ(cell(pc().frame(), 1, 1, 8, dac_rgb(0xC8)), background);
}

TEST_F(BiosGraphicsTest, CgaModesTakeTheUpperHalfFromInt1Fh) {
  set_mode(0x04);
  std::vector<uint8_t> font(128 * 8, 0);
  const std::vector<uint8_t> shape{0x18, 0x3C, 0x7E, 0xFF, 0xFF, 0x7E, 0x3C, 0x18};
  // The INT 1Fh table begins at character 128, so character 200 starts at byte 72 * 8 = 576.
  std::copy(shape.begin(), shape.end(), font.begin() + (200 - 128) * 8);
  write({0x3000, 0}, font);
  int10(0x1120, 0, 0, 0, 0x3000, 0);
  at(0, 0);
  int10(0x09C8, 0x0002, 1);  // character 200
  // AH=09h leaves the cursor in place, so it is moved to column 1 before the next character.
  int10(0x0200, 0, 0, 0x0001);
  int10(0x0941, 0x0002, 1);  // 'A' still from the ROM font at INT 43h
  const Frame f = pc().frame();
  EXPECT_EQ(cell(f, 0, 0, 8, shown(0x04, 2)), shape);
  EXPECT_EQ(cell(f, 0, 1, 8, shown(0x04, 2)), rom_glyph('A', 8));
}

TEST_F(BiosGraphicsTest, AUserGraphicsFontAtInt43hIsDrawn) {
  set_mode(0x12);
  std::vector<uint8_t> font(256 * 16, 0);
  // The rows alternate 55h and AAh, a pattern that shows a glyph drawn a row too early or too
  // late.
  for (int r = 0; r < 16; ++r) font[static_cast<size_t>('A' * 16 + r)] = static_cast<uint8_t>(r % 2 ? 0xAA : 0x55);
  write({0x3000, 0}, font);
  // CX gives 16 bytes per character, and BL=0 takes the number of rows, 30, from DL.
  int10(0x1121, 0x0000, 16, 30, 0x3000, 0);
  at(0, 0);
  int10(0x0941, 0x000F, 1);
  EXPECT_EQ(cell(pc().frame(), 0, 0, 16, shown(0x12, 15)), std::vector<uint8_t>(font.begin() + 'A' * 16, font.begin() + 'A' * 16 + 16));
}

TEST_F(BiosGraphicsTest, ScrollingMovesCharacterRowsAndFillsWithTheColour) {
  for (uint16_t mode : std::initializer_list<uint16_t>{0x12, 0x13, 0x04, 0x101}) {
    SCOPED_TRACE(mode);
    set_mode(mode);
    // The cell height and grid come from the BIOS data area after the mode set, so one scroll test
    // fits every mode; the byte at 84h holds the rows minus one.
    const int height = bda16(0x85), rows = bda8(0x84) + 1, cols = bda16(0x4A);
    at(1, 2);
    int10(0x0958, 0x0001, 1);  // 'X' in colour 1 on row 1
    // Scrolls the full screen up one row with fill colour 2. In mode 12h the lower right corner is
    // 1D4Fh.
    int10(0x0601, 0x0200, 0x0000, static_cast<uint16_t>((rows - 1) << 8 | (cols - 1)));
    const Frame f = pc().frame();
    EXPECT_EQ(cell(f, 0, 2, height, shown(mode, 1)), rom_glyph('X', height));
    EXPECT_EQ(cell(f, rows - 1, 0, height, shown(mode, 2)), std::vector<uint8_t>(static_cast<size_t>(height), 0xFF));
    // Row 1 now holds what was the empty row 2, so the 'X' was moved and not copied.
    EXPECT_EQ(cell(f, 1, 2, height, shown(mode, 1)), std::vector<uint8_t>(static_cast<size_t>(height), 0x00));
  }
}

TEST_F(BiosGraphicsTest, TeletypeWritesAndScrollsInGraphicsModes) {
  set_mode(0x13);
  // Starts two cells before the end of the 40-column last row, so the third character is the one
  // that wraps.
  at(24, 38);
  for (char c : std::string("OK!")) int10(static_cast<uint16_t>(0x0E00 | static_cast<uint8_t>(c)), 0x000F);
  const Frame f = pc().frame();
  // "OK" filled the last row; '!' wrapped, so the screen moved up a row.
  EXPECT_EQ(cell(f, 23, 38, 8, dac_rgb(15)), rom_glyph('O', 8));
  EXPECT_EQ(cell(f, 23, 39, 8, dac_rgb(15)), rom_glyph('K', 8));
  EXPECT_EQ(cell(f, 24, 0, 8, dac_rgb(15)), rom_glyph('!', 8));
  // Row 24, column 1: the cursor stands just after the '!' on the new last row.
  EXPECT_EQ(int10(0x0300).dx, 0x1801);
}

}  // namespace
}  // namespace host::testing
