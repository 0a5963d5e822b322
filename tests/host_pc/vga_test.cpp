// The VGA at port and plane level, as the BIOS and the programs drive it.
#include "host/pc/vga.h"

#include <gtest/gtest.h>

namespace host {
namespace {

class VgaTest : public ::testing::Test {
 protected:
  // A colour text mode's addressing, set up as the BIOS does.
  VgaTest() {
    vga_.out8(0x3C2, 0x67);
    seq(4, 0x02);
    seq(2, 0x03);
    gfx(5, 0x10);
    gfx(6, 0x0E);
  }
  void seq(uint8_t index, uint8_t value) {
    vga_.out8(0x3C4, index);
    vga_.out8(0x3C5, value);
  }
  void gfx(uint8_t index, uint8_t value) {
    vga_.out8(0x3CE, index);
    vga_.out8(0x3CF, value);
  }
  void crtc(uint8_t index, uint8_t value) {
    vga_.out8(0x3D4, index);
    vga_.out8(0x3D5, value);
  }
  Vga vga_;
};

TEST_F(VgaTest, TextMemoryIsOddEvenOverPlanes0And1) {
  vga_.video_write(0xB8000, 'X');
  vga_.video_write(0xB8001, 0x1F);
  vga_.video_write(0xB8002, 'Y');
  EXPECT_EQ(vga_.plane(0)[0], 'X');
  EXPECT_EQ(vga_.plane(1)[0], 0x1F);
  EXPECT_EQ(vga_.plane(0)[2], 'Y');
  EXPECT_EQ(vga_.plane(2)[0], 0);  // the font plane is not touched
  EXPECT_EQ(vga_.video_read(0xB8001), 0x1F);
  EXPECT_EQ(vga_.video_read(0xB8002), 'Y');
}

TEST_F(VgaTest, OnlyTheMappedWindowAnswers) {
  vga_.video_write(0xB0000, 'M');  // mono window while B8000h is mapped
  vga_.video_write(0xA0000, 'G');
  EXPECT_EQ(vga_.plane(0)[0], 0);
  EXPECT_EQ(vga_.video_read(0xB0000), 0xFF);
  gfx(6, 0x0A);  // B0000h
  vga_.video_write(0xB0000, 'M');
  EXPECT_EQ(vga_.plane(0)[0], 'M');
}

TEST_F(VgaTest, AttributeIndexAndDataAlternateUntilTheStatusRead) {
  vga_.in8(0x3DA);
  vga_.out8(0x3C0, 0x01);  // index only: the next byte would be data...
  vga_.in8(0x3DA);         // ...but the status read makes it an index again
  vga_.out8(0x3C0, 0x02);
  vga_.out8(0x3C0, 0x3F);
  vga_.out8(0x3C0, 0x20);
  EXPECT_EQ(vga_.attribute().reg(2), 0x3F);
  EXPECT_EQ(vga_.attribute().reg(1), 0x00);
  EXPECT_TRUE(vga_.attribute().display_enabled());
  vga_.in8(0x3DA);
  vga_.out8(0x3C0, 0x22);
  EXPECT_EQ(vga_.in8(0x3C1), 0x3F);
}

TEST_F(VgaTest, DacTakesThreeValuesARegisterAndMovesOn) {
  vga_.out8(0x3C8, 5);
  for (uint8_t v : {10, 20, 30, 40, 50, 60}) vga_.out8(0x3C9, v);
  vga_.out8(0x3C9, 1);  // a third of register 7 changes nothing yet
  EXPECT_EQ(vga_.dac().colour(5).b, 30);
  EXPECT_EQ(vga_.dac().colour(6).r, 40);
  EXPECT_EQ(vga_.dac().colour(7).r, 0);
  vga_.out8(0x3C7, 6);
  EXPECT_EQ(vga_.in8(0x3C7), 3);
  EXPECT_EQ(vga_.in8(0x3C9), 40);
  EXPECT_EQ(vga_.in8(0x3C9), 50);
  EXPECT_EQ(vga_.in8(0x3C9), 60);
  EXPECT_EQ(vga_.in8(0x3C9), 0);  // register 7's red
}

TEST_F(VgaTest, CrtcProtectsItsTimingRegisters) {
  crtc(0x11, 0x80);
  crtc(0x01, 0x27);
  EXPECT_EQ(vga_.crtc().reg(0x01), 0x00);
  crtc(0x0E, 0x01);  // the cursor registers stay writable
  EXPECT_EQ(vga_.crtc().reg(0x0E), 0x01);
  crtc(0x11, 0x00);
  crtc(0x01, 0x27);
  EXPECT_EQ(vga_.crtc().columns(), 40);
}

TEST_F(VgaTest, CrtcAnswersOnlyAtThePortsTheMiscRegisterChooses) {
  vga_.out8(0x3B4, 0x0E);
  vga_.out8(0x3B5, 0x12);
  EXPECT_EQ(vga_.crtc().reg(0x0E), 0x00);
  EXPECT_EQ(vga_.in8(0x3BA), 0xFF);
  vga_.out8(0x3C2, 0x66);  // monochrome addressing
  vga_.out8(0x3B4, 0x0E);
  vga_.out8(0x3B5, 0x12);
  EXPECT_EQ(vga_.crtc().reg(0x0E), 0x12);
  EXPECT_EQ(vga_.in8(0x3D5), 0xFF);
}

TEST_F(VgaTest, RetraceComesAndGoesWhileAProgramWaits) {
  int reads = 0;
  while (!(vga_.in8(0x3DA) & 0x08) && reads < 10) ++reads;
  EXPECT_LT(reads, 10);
  while ((vga_.in8(0x3DA) & 0x08) && reads < 20) ++reads;
  EXPECT_LT(reads, 20);
}

TEST_F(VgaTest, PlanarWritesFollowTheMapMaskAndSetReset) {
  seq(4, 0x06);  // planar
  gfx(5, 0x00);
  gfx(6, 0x05);  // graphics at A0000h
  gfx(8, 0xFF);
  seq(2, 0x05);  // planes 0 and 2
  vga_.video_write(0xA0010, 0xAA);
  EXPECT_EQ(vga_.plane(0)[0x10], 0xAA);
  EXPECT_EQ(vga_.plane(1)[0x10], 0x00);
  EXPECT_EQ(vga_.plane(2)[0x10], 0xAA);

  seq(2, 0x0F);
  gfx(0, 0x02);  // set/reset colour 2 ...
  gfx(1, 0x0F);  // ... on every plane
  gfx(8, 0xF0);  // only the left four pixels
  vga_.video_read(0xA0010);  // load the latches
  vga_.video_write(0xA0010, 0x00);
  EXPECT_EQ(vga_.plane(0)[0x10], 0x0A);
  EXPECT_EQ(vga_.plane(1)[0x10], 0xF0);
  EXPECT_EQ(vga_.plane(2)[0x10], 0x0A);

  gfx(4, 0x01);  // read plane 1
  EXPECT_EQ(vga_.video_read(0xA0010), 0xF0);
}

}  // namespace
}  // namespace host
