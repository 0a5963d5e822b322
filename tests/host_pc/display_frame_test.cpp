// The frame the display shows: text attributes as the display treats them
// (blink shown steady, bright backgrounds, monochrome underline, no cursor),
// colours through the palette registers and the DAC, display pages, the
// direct-colour formats and a palette taken away from the display.
#include "host/pc/bios/rom_fonts.h"
#include "video_fixture.h"

namespace host::testing {
namespace {

class FrameTest : public VideoTest {
 protected:
  void put_char(int row, int col, uint8_t ch, uint8_t attr) {
    int10(0x0200, 0, 0, static_cast<uint16_t>(row << 8 | col));
    int10(static_cast<uint16_t>(0x0900 | ch), attr, 1);
  }
  // Dots of one scan line of a 9-dot cell that show `fg`.
  uint16_t scan(const Frame& f, int row, int col, int line, int height, Rgb fg) {
    uint16_t bits = 0;
    for (int x = 0; x < 9; ++x)
      if (pixel(f, col * 9 + x, row * height + line) == fg) bits = static_cast<uint16_t>(bits | (1 << (8 - x)));
    return bits;
  }
};

TEST_F(FrameTest, BlinkingCharactersShowSteadyOnTheirBackground) {
  put_char(0, 0, 0xDB, 0x9E);  // full block, blinking yellow on blue
  put_char(0, 1, ' ', 0x9E);
  Frame f = pc().frame();
  EXPECT_EQ(pixel(f, 4, 8), dac_rgb(0x3E));
  EXPECT_EQ(pixel(f, 9 + 4, 8), dac_rgb(0x01));
  int10(0x1003, 0x0000);  // bit 7 gives bright backgrounds instead
  f = pc().frame();
  EXPECT_EQ(pixel(f, 9 + 4, 8), dac_rgb(0x39));
}

TEST_F(FrameTest, TheCursorIsNotDrawn) {
  ASSERT_TRUE(pc().text_screen().cursor_visible);
  const Frame f = pc().frame();
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 9; ++x) EXPECT_EQ(pixel(f, x, y), (Rgb{0, 0, 0})) << x << "," << y;
}

TEST_F(FrameTest, ColoursComeThroughThePaletteRegistersAndTheDac) {
  put_char(1, 1, 0xDB, 0x04);
  int10(0x1000, 0x3F04);              // palette register 4 shows DAC register 3Fh...
  int10(0x1010, 0x003F, 0x1020, 0x0A00);  // ...which is now (10, 16, 32)
  const Frame f = pc().frame();
  EXPECT_EQ(pixel(f, 9 + 3, 16 + 3), (Rgb{40, 64, 129}));
}

TEST_F(FrameTest, LineGraphicsCharactersJoinAcrossTheNinthDot) {
  put_char(0, 0, 0xC4, 0x07);  // ─ reaches into the 9th dot
  put_char(0, 1, '-', 0x07);   // a hyphen does not
  const Frame f = pc().frame();
  int line = 0;
  while (line < 16 && kRomFont8x16[0xC4 * 16 + line] != 0xFF) ++line;
  ASSERT_LT(line, 16);
  EXPECT_EQ(scan(f, 0, 0, line, 16, dac_rgb(0x07)), 0x1FF);
  const uint8_t hyphen = kRomFont8x16['-' * 16 + 7];
  EXPECT_EQ(scan(f, 0, 1, 7, 16, dac_rgb(0x07)), static_cast<uint16_t>(hyphen << 1));
}

TEST_F(FrameTest, MonochromeUnderlineOnItsScanLine) {
  int10(0x0007);
  put_char(0, 0, ' ', 0x01);  // underlined
  put_char(0, 1, ' ', 0x07);
  const Frame f = pc().frame();
  const Rgb shown = dac_rgb(int10(0x1007, 0x0001).bh());
  // 16-line cells on a VGA, the underline on the last line.
  EXPECT_EQ(scan(f, 0, 0, 15, 16, shown), 0x1FF);
  EXPECT_EQ(scan(f, 0, 0, 14, 16, shown), 0);
  EXPECT_EQ(scan(f, 0, 1, 15, 16, shown), 0);
}

TEST_F(FrameTest, AVesaTextModeShowsItsLastCell) {
  ASSERT_EQ(vbe_set(0x108), 0x004F);
  put_char(59, 79, 'W', 0x0F);
  EXPECT_EQ(pc().text_screen().at(59, 79).ch, 'W');
  const Frame f = pc().frame();
  for (int line = 0; line < 8; ++line)
    EXPECT_EQ(scan(f, 59, 79, line, 8, dac_rgb(0x3F)), static_cast<uint16_t>(kRomFont8x8['W' * 8 + line] << 1)) << line;
}

TEST_F(FrameTest, PlanarPagesShowWhereTheDisplayStarts) {
  int10(0x000D);
  int10(0x0C0C, 0x0100, 3, 4);  // colour 12 on page 1
  EXPECT_EQ(pixel(pc().frame(), 3, 4), dac_rgb(0));
  int10(0x0501);
  const Frame f = pc().frame();
  EXPECT_EQ(pixel(f, 3, 4), dac_rgb(int10(0x1007, 0x000C).bh()));
}

TEST_F(FrameTest, The256ColourModesShowTheDacRegisters) {
  int10(0x0013);
  poke(0xA0000 + 7 * 320 + 9, 0x80);
  int10(0x1010, 0x0080, 0x0000, 0x3F00);  // register 80h: DH red 3Fh, CH green 0, CL blue 0
  EXPECT_EQ(pixel(pc().frame(), 9, 7), (Rgb{255, 0, 0}));
  int10(0x1018, 0x000F);  // the DAC mask leaves only the low four bits
  EXPECT_EQ(pixel(pc().frame(), 9, 7), dac_rgb(0x00));
}

struct DirectCase {
  uint16_t mode;
  std::vector<uint8_t> bytes;  // of pixel (1, 1)
  Rgb shown;
};

TEST_F(FrameTest, DirectColourFormats) {
  const DirectCase cases[] = {
      {0x10E, {0x00, 0xF8}, {255, 0, 0}},       // 16 bits: red 5, green 6, blue 5
      {0x110, {0xE0, 0x03}, {0, 255, 0}},       // 15 bits: green in bits 5-9
      {0x111, {0x1F, 0x00}, {0, 0, 255}},
      {0x112, {0x10, 0x20, 0x30}, {0x30, 0x20, 0x10}},  // 24 bits: blue, green, red
  };
  for (const DirectCase& k : cases) {
    SCOPED_TRACE(k.mode);
    ASSERT_EQ(vbe_set(k.mode), 0x004F);
    const auto info = vbe_block(0x4F01, k.mode, 256);
    const uint32_t at = word(info, 16) + static_cast<uint32_t>(k.bytes.size());
    for (size_t i = 0; i < k.bytes.size(); ++i) poke(0xA0000 + at + static_cast<uint32_t>(i), k.bytes[i]);
    const Frame f = pc().frame();
    EXPECT_EQ(pixel(f, 1, 1), k.shown);
    EXPECT_EQ(pixel(f, 0, 1), (Rgb{0, 0, 0}));
  }
}

// The size a frame would have, as the touch driver asks it without the
// pixels, in each way of reading video memory.
TEST_F(FrameTest, TheSizeAloneIsTheFramesSize) {
  for (const int mode : {0x03, 0x07, 0x01, 0x04, 0x0D, 0x12, 0x13, 0x101, 0x107, 0x10C, 0x10E, 0x112}) {
    SCOPED_TRACE(::testing::Message() << std::hex << mode);
    if (mode < 0x100)
      int10(static_cast<uint16_t>(mode));
    else
      ASSERT_EQ(int10(0x4F02, static_cast<uint16_t>(mode)).ax, 0x004F);
    const Frame f = pc().frame();
    EXPECT_EQ(pc().frame_size(), (FrameSize{f.width, f.height}));
  }
}

TEST_F(FrameTest, APaletteAwayFromTheDisplayShowsTheBorder) {
  int10(0x1001, 0x0400);  // overscan: colour 4
  pc().in8(0x3DA);
  pc().out8(0x3C0, 0x00);  // index 0 with bit 5 clear: the display loses the palette
  const Frame f = pc().frame();
  EXPECT_EQ(pixel(f, 100, 100), dac_rgb(0x04));
  pc().out8(0x3C0, 0x00);
  pc().out8(0x3C0, 0x20);
  EXPECT_EQ(pixel(pc().frame(), 100, 100), (Rgb{0, 0, 0}));
}

}  // namespace
}  // namespace host::testing
