// Glyphs written into the character generator in plane 2 between a hold and
// a free of the registers, and the text screen working again afterwards.
#include "graphics/text_font.h"

#include <gmock/gmock.h>

#include <array>
#include <numeric>

#include "device/bios_video.h"
#include "tests/graphics/graphics_fixture.h"

namespace {

using graphics_test::GraphicsTest;

// Each of these is an index port: the register number goes there, and the register itself is then
// read or written one port higher, at 3C5h or 3CFh.
constexpr uint16_t kSequencer = 0x3C4;
constexpr uint16_t kGraphics = 0x3CE;

class TextFontTest : public GraphicsTest {
 protected:
  TextFontTest() { device::SET_VMODE(pc(), 3); }

  // Selects the register first and leaves the index port pointing at it, so each access has to
  // name its register anew.
  uint8_t reg(uint16_t port, uint8_t index) {
    pc().out8(port, index);
    return pc().in8(static_cast<uint16_t>(port + 1));
  }
  void set_reg(uint16_t port, uint8_t index, uint8_t value) {
    pc().out8(port, index);
    pc().out8(static_cast<uint16_t>(port + 1), value);
  }

  struct Registers {
    // The order has to match the braces in registers() and in the expected value of the hold test,
    // since both fill the struct by position.
    uint8_t map_mask, read_map, mode, memory_mode, misc;
    friend bool operator==(const Registers&, const Registers&) = default;
  };
  Registers registers() {
    return {reg(kSequencer, 2), reg(kGraphics, 4), reg(kGraphics, 5), reg(kSequencer, 4), reg(kGraphics, 6)};
  }

  // Characters and attributes of the whole 64 KB the text planes span.
  std::vector<uint8_t> planes_0_and_1() {
    std::vector<uint8_t> bytes;
    for (uint32_t i = 0; i < 0x10000; ++i) {
      bytes.push_back(plane_byte(0, i));
      bytes.push_back(plane_byte(1, i));
    }
    return bytes;
  }

  // The 32 bytes count up from `first`, wrapping after 255, so no two rows of a glyph are equal
  // and a row that lands in the wrong place shows.
  static std::array<uint8_t, 32> numbered_glyph(uint8_t first) {
    std::array<uint8_t, 32> g{};
    std::iota(g.begin(), g.end(), first);
    return g;
  }
};

TEST_F(TextFontTest, HoldMapsPlaneTwoAloneAndFreePutsEveryRegisterBack) {
  // Values a text mode would not have, so that a register left alone shows.
  set_reg(kSequencer, 2, 0x03);
  set_reg(kGraphics, 4, 0x00);
  set_reg(kGraphics, 5, 0x10);
  set_reg(kSequencer, 4, 0x02);
  set_reg(kGraphics, 6, 0x0E);
  const Registers before = registers();

  TF_HOLD(c());
  // While held, writes reach plane 2 alone (map mask 04h), reads come from plane 2, odd/even
  // addressing is off, and the adapter's memory appears as 64 KB at A000h.
  EXPECT_EQ(registers(), (Registers{0x04, 0x02, 0x00, 0x06, 0x04}));
  TF_FREE(c());
  EXPECT_EQ(registers(), before);
}

TEST_F(TextFontTest, GlyphLandsInItsBlockSlotOfPlaneTwo) {
  struct Case {
    int block, code;
    uint16_t offset;
  };
  // A slot is 32 bytes, so the code adds code * 32 to its block. Blocks 0 to 3 start at 0000h,
  // 4000h, 8000h and C000h, and blocks 4 to 7 lie 2000h above them: block 5, code 2 gives 6000h +
  // 40h = 6040h.
  const Case cases[] = {
      {0, 215, 0x1AE0}, {4, 1, 0x2020}, {0, 0, 0x0000}, {1, 0, 0x4000}, {2, 10, 0x8140},
      {3, 255, 0xDFE0}, {5, 2, 0x6040}, {6, 3, 0xA060}, {7, 255, 0xFFE0},
  };
  uint8_t first = 1;
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << "block " << k.block << " code " << k.code);
    const auto glyph = numbered_glyph(first);
    const uint8_t before_slot = k.offset == 0 ? 0 : plane_byte(2, k.offset - 1u);
    TF_HOLD(c());
    TF_LOAD(c(), k.block, k.code, glyph);
    TF_FREE(c());
    for (uint16_t i = 0; i < 32; ++i) EXPECT_EQ(plane_byte(2, k.offset + i), glyph[i]) << i;
    if (k.offset != 0) {
      EXPECT_EQ(plane_byte(2, k.offset - 1u), before_slot);  // the slot before is untouched
    }
    // Starts the next glyph at other values, so bytes left from an earlier case cannot pass for
    // it.
    first = static_cast<uint8_t>(first + 40);
  }
}

TEST_F(TextFontTest, LoadingLeavesTheTextPlanesAlone) {
  device::BIOS_SAY(pc(), 0, 0, "AB", 0x1E, 0, 0);
  const auto text_before = planes_0_and_1();
  TF_HOLD(c());
  TF_LOAD(c(), 0, 'A', numbered_glyph(100));
  TF_FREE(c());
  EXPECT_EQ(planes_0_and_1(), text_before);
}

TEST_F(TextFontTest, TextOutputWorksAgainAfterTheFree) {
  TF_HOLD(c());
  TF_LOAD(c(), 0, 216, numbered_glyph(7));
  TF_FREE(c());
  device::BIOS_SAY(pc(), 3, 10, "OK", 0x4F, 0, 0);
  const host::TextScreen screen = pc().text_screen();
  EXPECT_EQ(screen.row_text(3).substr(10, 2), "OK");
  EXPECT_EQ(screen.at(3, 10).attr, 0x4F);
  EXPECT_EQ(plane_byte(2, 216 * 32), 7);  // the glyph stays where it went
}

TEST_F(TextFontTest, ShortGlyphClearsTheRestOfItsSlot) {
  const uint16_t slot = 65 * 32;
  const uint8_t next_slot = plane_byte(2, slot + 32);
  TF_HOLD(c());
  // Fills the whole slot with the nonzero values 1 to 32 first; otherwise rows 4 to 31 could be
  // zero without the short glyph having cleared them.
  TF_LOAD(c(), 0, 65, numbered_glyph(1));
  const std::array<uint8_t, 4> top{0xFF, 0x81, 0x81, 0xFF};
  TF_LOAD(c(), 0, 65, top);
  TF_FREE(c());
  for (uint16_t i = 0; i < 4; ++i) EXPECT_EQ(plane_byte(2, slot + i), top[i]) << i;
  for (uint16_t i = 4; i < 32; ++i) EXPECT_EQ(plane_byte(2, slot + i), 0) << i;
  EXPECT_EQ(plane_byte(2, slot + 32), next_slot);
}

}  // namespace
