// Every mode of the video-mode table set through the BIOS (AH=00h) or the
// VESA BIOS (AX=4F02h): the BIOS data area, what AH=0Fh and AX=4F03h
// report, the frame's size, the text grid, and video memory cleared or
// kept.
#include <iomanip>
#include <string>

#include "video_fixture.h"

namespace host::testing {
namespace {

// Sets video modes through both BIOS entry points and compares what the emulated PC then reports
// with one table row. The parameterised fixture chooses the entry point and the video memory
// address from the mode number, so the same two tests run for standard and VESA modes. One checks
// the recorded numbers and geometry; the other writes to video memory between mode sets to see
// whether it survives. The plain tests cover what the table does not hold: default colours,
// standard numbers sent through the VESA call, and a monochrome display, which needs the PC
// rebuilt.
struct ModeCase {
  uint16_t mode;
  int width, height;  // of the frame
  int columns, rows, char_height;
  bool text;
};

// The test name is the mode in hex, so 0x10D becomes mode_10D. gtest needs these names unique, so
// a mode may stand in the table only once.
std::string mode_name(const ::testing::TestParamInfo<ModeCase>& info) {
  std::ostringstream name;
  name << "mode_" << std::hex << std::uppercase << info.param.mode;
  return name.str();
}

// Rows are the frame height divided by the character height, rounded down: 600 / 16 gives 37 with
// 8 lines left over, and 350 / 8 gives 43. Text cells are 9 dots wide in the 40 and 80 column
// modes (720 / 80) and 8 in the 132 column ones (1056 / 132).
constexpr ModeCase kModes[] = {
    {0x00, 360, 400, 40, 25, 16, true},    {0x01, 360, 400, 40, 25, 16, true},    {0x02, 720, 400, 80, 25, 16, true},
    {0x03, 720, 400, 80, 25, 16, true},    {0x04, 320, 200, 40, 25, 8, false},    {0x05, 320, 200, 40, 25, 8, false},
    {0x06, 640, 200, 80, 25, 8, false},    {0x07, 720, 400, 80, 25, 16, true},    {0x0D, 320, 200, 40, 25, 8, false},
    {0x0E, 640, 200, 80, 25, 8, false},    {0x0F, 640, 350, 80, 25, 14, false},   {0x10, 640, 350, 80, 25, 14, false},
    {0x11, 640, 480, 80, 30, 16, false},   {0x12, 640, 480, 80, 30, 16, false},   {0x13, 320, 200, 40, 25, 8, false},
    {0x100, 640, 400, 80, 25, 16, false},  {0x101, 640, 480, 80, 30, 16, false},  {0x102, 800, 600, 100, 37, 16, false},
    {0x103, 800, 600, 100, 37, 16, false}, {0x104, 1024, 768, 128, 48, 16, false}, {0x105, 1024, 768, 128, 48, 16, false},
    {0x106, 1280, 1024, 160, 64, 16, false}, {0x107, 1280, 1024, 160, 64, 16, false},
    {0x108, 720, 480, 80, 60, 8, true},    {0x109, 1056, 400, 132, 25, 16, true}, {0x10A, 1056, 350, 132, 43, 8, true},
    {0x10B, 1056, 400, 132, 50, 8, true},  {0x10C, 1056, 480, 132, 60, 8, true},  {0x10D, 320, 200, 40, 25, 8, false},
    {0x10E, 320, 200, 40, 25, 8, false},   {0x10F, 320, 200, 40, 25, 8, false},   {0x110, 640, 480, 80, 30, 16, false},
    {0x111, 640, 480, 80, 30, 16, false},  {0x112, 640, 480, 80, 30, 16, false},  {0x113, 800, 600, 100, 37, 16, false},
    {0x114, 800, 600, 100, 37, 16, false}, {0x115, 800, 600, 100, 37, 16, false}, {0x116, 1024, 768, 128, 48, 16, false},
    {0x117, 1024, 768, 128, 48, 16, false}, {0x118, 1024, 768, 128, 48, 16, false},
    {0x119, 1280, 1024, 160, 64, 16, false}, {0x11A, 1280, 1024, 160, 64, 16, false},
    {0x11B, 1280, 1024, 160, 64, 16, false},
};

class ModeSetTest : public VideoTest, public ::testing::WithParamInterface<ModeCase> {
 protected:
  bool vesa() const { return GetParam().mode >= 0x100; }
  // Standard modes through AH=00h (bit 7 keeps memory), VESA ones through
  // AX=4F02h (bit 15).
  void set(bool keep) {
    // Keeping memory turns 0x13 into 0x93 for AH=00h, and 0x101 into 0x8101 for AX=4F02h.
    const uint16_t mode = GetParam().mode;
    if (vesa())
      ASSERT_EQ(vbe_set(static_cast<uint16_t>(mode | (keep ? 0x8000 : 0))), 0x004F);
    else
      int10(static_cast<uint16_t>(mode | (keep ? 0x80 : 0)));
  }
  // Linear address of the top left corner: 0xB0000 for monochrome text, 0xB8000 for the other text
  // modes and for graphics modes 04h to 06h, 0xA0000 for the remaining graphics modes.
  uint32_t window() const {
    const uint16_t m = GetParam().mode;
    if (GetParam().text) return m == 0x07 ? 0xB0000 : 0xB8000;
    return (m >= 0x04 && m <= 0x06) ? 0xB8000 : 0xA0000;
  }
  // Writes something the display shows at the top left corner.
  void scribble() {
    if (GetParam().text) {
      poke(window(), 'X');
      poke(window() + 1, 0x4F);
    } else {
      // How many pixels a byte covers depends on the mode. With one bit per pixel in a byte, 0x0F
      // lights only the right half of each group of eight, so pixel (0, 0) can stay black.
      for (uint32_t i = 0; i < 8; ++i) poke(window() + i, 0x0F);
    }
  }
  // Looks at a block of 8 by 4 pixels, not just the corner, because the scribble may leave the
  // corner itself black. An even block must then also be a space with attribute 07h in text, or
  // black in graphics.
  bool top_left_blank() {
    const Frame f = pc().frame();
    const Rgb corner = pixel(f, 0, 0);
    for (int x = 0; x < 8; ++x)
      for (int y = 0; y < 4; ++y)
        if (!(pixel(f, x, y) == corner)) return false;
    return GetParam().text ? pc().text_screen().at(0, 0) == (ScreenCell{' ', 0x07}) : corner == (Rgb{0, 0, 0});
  }
};

TEST_P(ModeSetTest, RecordsTheModeAndShowsItsGeometry) {
  const ModeCase c = GetParam();
  set(false);
  // VESA modes are recorded from 0x40 up, so that they fit the one-byte field: 0x101 gives 0x41
  // and 0x11B gives 0x5B.
  const uint8_t bios_number = vesa() ? static_cast<uint8_t>(0x40 + (c.mode - 0x100)) : static_cast<uint8_t>(c.mode);
  EXPECT_EQ(bda8(0x49), bios_number);
  EXPECT_EQ(bda16(0x4A), c.columns);
  // This field holds the number of the last row, so 25 rows read as 24.
  EXPECT_EQ(bda8(0x84), c.rows - 1);
  EXPECT_EQ(bda16(0x85), c.char_height);

  const pc::Regs mode = int10(0x0F00);
  EXPECT_EQ(mode.al(), bios_number);
  EXPECT_EQ(mode.ah(), c.columns);
  const pc::Regs current = int10(0x4F03);
  EXPECT_EQ(current.ax, 0x004F);
  EXPECT_EQ(current.bx, c.mode);

  const Frame f = pc().frame();
  EXPECT_EQ(f.width, c.width);
  EXPECT_EQ(f.height, c.height);
  EXPECT_EQ(f.pixels.size(), static_cast<size_t>(c.width * c.height));

  const TextScreen s = pc().text_screen();
  EXPECT_EQ(s.text_mode, c.text);
  if (c.text) {
    EXPECT_EQ(s.cols, c.columns);
    EXPECT_EQ(s.rows, c.rows);
    EXPECT_TRUE(s.cursor_visible);
  }
}

TEST_P(ModeSetTest, ClearsVideoMemoryUnlessTheTopBitKeepsIt) {
  set(false);
  scribble();
  // Without this check, a scribble that never showed would make the test of kept memory
  // meaningless.
  ASSERT_FALSE(top_left_blank());
  set(true);
  EXPECT_FALSE(top_left_blank()) << "kept";
  EXPECT_EQ(bda8(0x87) & 0x80, 0x80);
  // The keep flag is reported here for standard modes as well, though those were set with bit 7 of
  // AL.
  EXPECT_EQ(int10(0x4F03).bx & 0x8000, 0x8000);
  set(false);
  EXPECT_TRUE(top_left_blank()) << "cleared";
  EXPECT_EQ(bda8(0x87) & 0x80, 0);
}

INSTANTIATE_TEST_SUITE_P(VideoModeTable, ModeSetTest, ::testing::ValuesIn(kModes), mode_name);

TEST_F(VideoTest, StandardModesGoThroughTheVesaModeSetToo) {
  for (uint16_t mode : std::initializer_list<uint16_t>{0x13, 0x12, 0x03, 0x07}) {
    SCOPED_TRACE(mode);
    EXPECT_EQ(vbe_set(mode), 0x004F);
    EXPECT_EQ(bda8(0x49), mode);
    EXPECT_EQ(int10(0x4F03).bx, mode);
  }
}

TEST_F(VideoTest, GraphicsModesTakeTheirDefaultColours) {
  struct Case {
    uint16_t mode;
    uint8_t colour;  // an attribute colour (16-colour modes) or DAC index (256)
    Rgb shown;
  };
  // The shades are six-bit DAC levels scaled by 255 / 63: level 42 gives 170 and 21 gives 85, so
  // brown is 42, 21, 0.
  const Case cases[] = {
      {0x0D, 6, {170, 85, 0}},     // brown in the 200-line modes too
      {0x0D, 14, {255, 255, 85}},  // bright colours through the intensity bit
      {0x12, 9, {85, 85, 255}},
      {0x04, 3, {255, 255, 255}},  // CGA palette 1: white
      {0x13, 40, {255, 0, 0}},     // the 256-colour table's red
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.mode);
    int10(k.mode);
    // AH=0Ch draws one pixel at column CX, row DX, with the colour in AL.
    int10(static_cast<uint16_t>(0x0C00 | k.colour), 0, 5, 3);
    EXPECT_EQ(pixel(pc().frame(), 5, 3), k.shown);
  }
}

TEST_F(VideoTest, AVesaModeLeavesABiosNumberNoStandardModeHas) {
  // A driver that sizes its pointer range from 0040:0049h must see that a
  // mode beyond the standard ones is in force.
  for (uint16_t mode : std::initializer_list<uint16_t>{0x100, 0x101, 0x108, 0x10D, 0x11B}) {
    ASSERT_EQ(vbe_set(mode), 0x004F);
    const uint8_t byte = bda8(0x49);
    // 0x13 is the highest standard mode. Bit 7 is masked off here and checked separately below.
    EXPECT_GE(byte & 0x7F, 0x14) << std::hex << mode;
    EXPECT_EQ(byte & 0x80, 0) << std::hex << mode;
  }
}

class MonochromeVideoTest : public VideoTest {
 protected:
  // The base constructor has already built a colour PC; restart() drops it and builds another from
  // the changed config.
  MonochromeVideoTest() {
    restart([](PcConfig& c) { c.colour_display = false; });
  }
};

TEST_F(MonochromeVideoTest, ShowsOnlyTheMonochromeModes) {
  int10(0x000F);
  EXPECT_EQ(bda8(0x49), 0x0F);
  EXPECT_EQ(bda16(0x63), 0x3B4);
  // AH=00h returns no status, so a refusal shows only in the mode byte staying as it was. The VESA
  // call reports it with a non-zero AH.
  int10(0x0012);
  EXPECT_EQ(bda8(0x49), 0x0F);  // refused: nothing changes
  EXPECT_EQ(vbe_set(0x12), 0x024F);
  EXPECT_EQ(vbe_set(0x101), 0x024F);
  EXPECT_EQ(vbe_set(0x07), 0x004F);
  EXPECT_EQ(bda8(0x49), 0x07);
}

}  // namespace
}  // namespace host::testing
