// Saving, replacing and restoring the 16 text colours, and DAC block writes.
#include "graphics/palette.h"

#include <gmock/gmock.h>

#include <array>

#include "device/bios_video.h"
#include "tests/device/emulated_pc_fixture.h"
#include "tests/device/recording_machine.h"

namespace {

using core_test::EmulatedPcTest;
using core_test::RecordingMachine;
using ::testing::ElementsAre;

class PaletteTest : public EmulatedPcTest {
 protected:
  PaletteTest() { device::SET_VMODE(pc, 3); }

  // One DAC register as the BIOS reads it back: red, green, blue.
  std::array<uint8_t, 3> dac(uint8_t reg) {
    // BIOS function 1015h takes the DAC register in BX and returns red in DH, green in CH and blue
    // in CL.
    pc::Regs r;
    r.ax = 0x1015;
    r.bx = reg;
    pc.intr(0x10, r);
    return {r.dh(), r.ch(), r.cl()};
  }
};

TEST_F(PaletteTest, SavedPaletteIsTheBiosDefaultOfTheTextMode) {
  std::array<uint8_t, 17> ids{};
  std::array<uint8_t, 48> rgb{};
  graphics::GET_DAC16(pc, ids, rgb);
  // Attribute colours 0-7 point at DAC registers 0-5, 14h, 7; 8-15 at 38h-3Fh.
  EXPECT_THAT(std::span(ids).first(16), ElementsAre(0, 1, 2, 3, 4, 5, 0x14, 7, 0x38, 0x39, 0x3A, 0x3B, 0x3C,
                                                    0x3D, 0x3E, 0x3F));
  EXPECT_THAT(std::span(rgb).subspan(3 * 6, 3), ElementsAre(42, 21, 0));   // brown
  EXPECT_THAT(std::span(rgb).subspan(3 * 15, 3), ElementsAre(63, 63, 63));  // bright white
}

TEST_F(PaletteTest, ReplacingAndRestoringGivesBackTheColoursShown) {
  const auto shown_before = pc.text_screen().colours;
  std::array<uint8_t, 17> ids{};
  std::array<uint8_t, 48> saved{};
  graphics::GET_DAC16(pc, ids, saved);

  std::array<uint8_t, 48> own{};
  for (size_t i = 0; i < own.size(); ++i) own[i] = static_cast<uint8_t>((i * 5) % 64);
  graphics::SET_DAC16(pc, ids, own);
  std::array<uint8_t, 17> ids_after{};
  std::array<uint8_t, 48> now{};
  graphics::GET_DAC16(pc, ids_after, now);
  EXPECT_EQ(now, own);
  EXPECT_EQ(ids_after, ids);  // the palette registers themselves are not written
  EXPECT_NE(pc.text_screen().colours, shown_before);

  graphics::SET_DAC16(pc, ids, saved);
  EXPECT_EQ(pc.text_screen().colours, shown_before);
}

TEST_F(PaletteTest, ColoursGoIntoTheRegistersThePaletteNames) {
  std::array<uint8_t, 17> ids{};
  for (size_t i = 0; i < 16; ++i) ids[i] = static_cast<uint8_t>(100 + i);
  std::array<uint8_t, 48> rgb{};
  rgb[0] = 1, rgb[1] = 2, rgb[2] = 3;       // colour 0 to register 100
  rgb[45] = 61, rgb[46] = 62, rgb[47] = 63;  // colour 15 to register 115
  graphics::SET_DAC16(pc, ids, rgb);
  EXPECT_THAT(dac(100), ElementsAre(1, 2, 3));
  EXPECT_THAT(dac(115), ElementsAre(61, 62, 63));
}

TEST_F(PaletteTest, OverscanByteIsNotUsed) {
  std::array<uint8_t, 17> ids{};
  std::array<uint8_t, 48> rgb{};
  graphics::GET_DAC16(pc, ids, rgb);
  RecordingMachine m(pc);
  graphics::SET_DAC16(m, ids, rgb);
  EXPECT_EQ(m.calls(0x10, 0x10).size(), 16u);
  for (const auto& call : m.interrupts) EXPECT_EQ(call.in.ax, 0x1010);
}

TEST_F(PaletteTest, BlockWriteSetsTheNamedRegisters) {
  const std::array<uint8_t, 3> white{63, 63, 63};
  graphics::SET_PIXEL(pc, white, 255, 1);
  EXPECT_THAT(dac(255), ElementsAre(63, 63, 63));

  const std::array<uint8_t, 6> two{10, 20, 30, 40, 50, 60};
  graphics::SET_PIXEL(pc, two, 16, 2);
  EXPECT_THAT(dac(16), ElementsAre(10, 20, 30));
  EXPECT_THAT(dac(17), ElementsAre(40, 50, 60));
}

TEST_F(PaletteTest, BlockWriteNeverReadsPastTheColoursGiven) {
  const auto before = dac(33);
  const std::array<uint8_t, 3> one{5, 6, 7};
  graphics::SET_PIXEL(pc, one, 32, 2);  // a count beyond the string
  EXPECT_THAT(dac(32), ElementsAre(5, 6, 7));
  EXPECT_EQ(dac(33), before);
}

}  // namespace
