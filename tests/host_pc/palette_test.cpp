// INT 10h AH=10h: palette registers and DAC, and the colours the display
// shows through them.
#include <array>
#include <vector>

#include "host/pc/video/screen_snapshot.h"
#include "pc_fixture.h"

namespace host::testing {
namespace {

// Sets palette registers and DAC entries through INT 10h and reads them back through the BIOS and
// as the RGB colours of text_screen(). A text colour passes through two tables: its palette
// register names a DAC register, whose three 6-bit levels are stretched to 8 bits. Tables for
// block calls lie in the PC's memory at kSeg, where put() and get() reach them. The bytes here are
// sixteen palette registers and then the overscan; register 6 holds 14h, not 06h, which is what
// makes it brown.
constexpr std::array<uint8_t, 17> kDefaultPalette{0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x14, 0x07, 0x38,
                                                  0x39, 0x3A, 0x3B, 0x3C, 0x3D, 0x3E, 0x3F, 0x00};

class PaletteTest : public PcTest {
 protected:
  static constexpr uint16_t kSeg = 0x2000;

  // The block calls take their table at ES:DX, and the fixture's int10() has no argument for ES.
  pc::Regs int10_es(uint16_t ax, uint16_t bx, uint16_t cx, uint16_t dx) {
    pc::Regs r;
    r.ax = ax;
    r.bx = bx;
    r.cx = cx;
    r.dx = dx;
    r.es = kSeg;
    pc_.intr(0x10, r);
    return r;
  }
  void put(uint16_t off, const std::vector<uint8_t>& bytes) { pc_.write({kSeg, off}, bytes); }
  std::vector<uint8_t> get(uint16_t off, size_t n) {
    std::vector<uint8_t> bytes(n);
    pc_.read({kSeg, off}, bytes);
    return bytes;
  }
  // AL=09h writes seventeen bytes at ES:DX. Offset 100h keeps them clear of a table that a test
  // put at offset 0.
  std::vector<uint8_t> all_palette_registers() {
    int10_es(0x1009, 0, 0, 0x100);
    return get(0x100, 17);
  }
  // AL=15h takes the register number in BX and returns red in DH, green in CH and blue in CL.
  std::array<uint8_t, 3> dac(uint8_t index) {
    const pc::Regs r = int10(0x1015, index);
    return {r.dh(), r.ch(), r.cl()};
  }
};

TEST_F(PaletteTest, DefaultsOfTheColourTextModes) {
  EXPECT_EQ(all_palette_registers(), std::vector<uint8_t>(kDefaultPalette.begin(), kDefaultPalette.end()));
  const TextScreen s = pc_.text_screen();
  EXPECT_EQ(s.colours[0], (Rgb{0, 0, 0}));
  EXPECT_EQ(s.colours[1], (Rgb{0, 0, 170}));
  EXPECT_EQ(s.colours[6], (Rgb{170, 85, 0}));  // brown, not dark yellow
  EXPECT_EQ(s.colours[7], (Rgb{170, 170, 170}));
  EXPECT_EQ(s.colours[8], (Rgb{85, 85, 85}));
  EXPECT_EQ(s.colours[14], (Rgb{255, 255, 85}));
  EXPECT_EQ(s.colours[15], (Rgb{255, 255, 255}));
  EXPECT_TRUE(s.blink_enabled);
}

TEST_F(PaletteTest, PaletteRegistersRoundTrip) {
  std::vector<uint8_t> table(17);
  // The values run from 3Fh down to 2Fh and differ from the default in each place, so a register
  // left unwritten would show.
  for (size_t i = 0; i < 17; ++i) table[i] = static_cast<uint8_t>(0x3F - i);
  put(0, table);
  int10_es(0x1002, 0, 0, 0);
  EXPECT_EQ(all_palette_registers(), table);

  int10(0x1000, 0x2A05);  // register 5 = 2Ah
  int10(0x1001, 0x1100);  // overscan = 11h
  EXPECT_EQ(int10(0x1007, 0x0005).bh(), 0x2A);
  EXPECT_EQ(int10(0x1008).bh(), 0x11);
  table[5] = 0x2A;
  table[16] = 0x11;
  EXPECT_EQ(all_palette_registers(), table);
}

TEST_F(PaletteTest, SetPaletteRegisterIgnoresRegistersPastThePalette) {
  int10(0x1000, 0x0110);  // BL=10h is the mode control, not a palette entry
  EXPECT_TRUE(pc_.text_screen().blink_enabled);
  // 0Ch has the blink bit, 08h, set. Had the 01h from BH been stored, that bit would be clear.
  EXPECT_EQ(int10(0x1007, 0x0010).bh(), 0x0C);
}

TEST_F(PaletteTest, DacRegisterRoundTripKeepsSixBits) {
  int10(0x1010, 0x00C8, 0x2A15, 0x3F00);  // register C8h: red 3Fh, green 2Ah, blue 15h
  EXPECT_EQ(dac(0xC8), (std::array<uint8_t, 3>{0x3F, 0x2A, 0x15}));
  // DH=41h keeps 01h, and CH=7Fh and CL=FFh both become 3Fh.
  int10(0x1010, 0x00C9, 0x7FFF, 0x4100);  // values past 63 lose their high bits
  EXPECT_EQ(dac(0xC9), (std::array<uint8_t, 3>{0x01, 0x3F, 0x3F}));
}

TEST_F(PaletteTest, DacBlockRoundTrip) {
  std::vector<uint8_t> colours;
  // The values 0 to 47 fit in six bits, so the block can come back unchanged.
  for (int i = 0; i < 16 * 3; ++i) colours.push_back(static_cast<uint8_t>(i));
  put(0x200, colours);
  int10_es(0x1012, 0x0040, 16, 0x200);
  EXPECT_EQ(dac(0x40), (std::array<uint8_t, 3>{0, 1, 2}));
  // 4Fh is the sixteenth register of the block, so its bytes start at 15 * 3 = 45.
  EXPECT_EQ(dac(0x4F), (std::array<uint8_t, 3>{45, 46, 47}));
  // Reading back to 400h rather than 200h keeps the source bytes from passing for the result.
  int10_es(0x1017, 0x0040, 16, 0x400);
  EXPECT_EQ(get(0x400, colours.size()), colours);
}

TEST_F(PaletteTest, OneWhiteRegisterFromABlockOfOne) {
  put(0, {63, 63, 63});
  // FFh is the last DAC register, so a count of one must end there and leave the register before
  // it alone.
  int10_es(0x1012, 0x00FF, 1, 0);
  EXPECT_EQ(dac(0xFF), (std::array<uint8_t, 3>{63, 63, 63}));
  EXPECT_EQ(dac(0xFE), (std::array<uint8_t, 3>{0, 0, 0}));  // its neighbour in the default table
}

TEST_F(PaletteTest, ScreenColoursGoThroughPaletteAndDac) {
  int10(0x1000, 0x3F01);  // attribute colour 1 now shows DAC register 3Fh
  EXPECT_EQ(pc_.text_screen().colours[1], (Rgb{255, 255, 255}));
  int10(0x1010, 0x003F, (42 << 8) | 63, 21 << 8);  // DAC 3Fh = (21, 42, 63)
  const TextScreen s = pc_.text_screen();
  EXPECT_EQ(s.colours[1], (Rgb{85, 170, 255}));
  // Colour 15 points at DAC 3Fh by default, so it changes together with colour 1, which was
  // redirected there. Colour 2 uses another register and stays.
  EXPECT_EQ(s.colours[15], (Rgb{85, 170, 255}));
  EXPECT_EQ(s.colours[2], (Rgb{0, 170, 0}));
}

TEST_F(PaletteTest, SaveAndRestoreOfTheSixteenColours) {
  // Read the palette registers and the DAC registers they point at, change
  // them, write the saved values back: the screen shows what it did.
  const std::vector<uint8_t> ids = all_palette_registers();
  std::vector<std::array<uint8_t, 3>> saved;
  for (int i = 0; i < 16; ++i) saved.push_back(dac(ids[static_cast<size_t>(i)]));
  const TextScreen before = pc_.text_screen();

  for (int i = 0; i < 16; ++i) int10(0x1010, ids[static_cast<size_t>(i)], 0x0102, 0x0300);
  EXPECT_NE(pc_.text_screen().colours, before.colours);
  for (int i = 0; i < 16; ++i) {
    const auto& c = saved[static_cast<size_t>(i)];
    // CX takes green in its high byte and blue in its low byte, DH takes red: the reverse of what
    // dac() unpacks.
    int10(0x1010, ids[static_cast<size_t>(i)], static_cast<uint16_t>(c[1] << 8 | c[2]), static_cast<uint16_t>(c[0] << 8));
  }
  EXPECT_EQ(pc_.text_screen().colours, before.colours);
}

TEST_F(PaletteTest, BlinkOrBrightBackgrounds) {
  int10(0x1003, 0x0000);
  EXPECT_FALSE(pc_.text_screen().blink_enabled);
  // Bit 5 of the byte at 40:65 must follow the blink setting, as programs may read it there.
  EXPECT_EQ(bda8(0x65) & 0x20, 0);
  int10(0x1003, 0x0001);
  EXPECT_TRUE(pc_.text_screen().blink_enabled);
  EXPECT_EQ(bda8(0x65) & 0x20, 0x20);
}

TEST_F(PaletteTest, ModeSetPutsTheDefaultsBack) {
  // One palette register, one DAC register and the blink bit are upset first, so the mode set has
  // something to restore in each.
  int10(0x1000, 0x3F01);
  int10(0x1010, 0x0007, 0, 0);
  int10(0x1003, 0x0000);
  int10(0x0003);
  EXPECT_EQ(all_palette_registers(), std::vector<uint8_t>(kDefaultPalette.begin(), kDefaultPalette.end()));
  EXPECT_EQ(dac(7), (std::array<uint8_t, 3>{42, 42, 42}));
  EXPECT_TRUE(pc_.text_screen().blink_enabled);
}

TEST(DacLevels, SixBitsStretchToEight) {
  // The stretch reaches both ends of the range: 63 gives 255, where a plain shift by two would
  // stop at 252. In between, 21 * 255 / 63 is 85.
  EXPECT_EQ(dac_to_8bit(0), 0);
  EXPECT_EQ(dac_to_8bit(21), 85);
  EXPECT_EQ(dac_to_8bit(42), 170);
  EXPECT_EQ(dac_to_8bit(63), 255);
}

}  // namespace
}  // namespace host::testing
