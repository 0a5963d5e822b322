// The VGA at port and plane level, as the BIOS and the programs drive it.
#include "host/pc/video/vga.h"

#include <gtest/gtest.h>

#include <array>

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
  EXPECT_EQ(vga_.plane_byte(0, 0), 'X');
  EXPECT_EQ(vga_.plane_byte(1, 0), 0x1F);
  EXPECT_EQ(vga_.plane_byte(0, 2), 'Y');
  EXPECT_EQ(vga_.plane_byte(2, 0), 0);  // the font plane is not touched
  EXPECT_EQ(vga_.video_read(0xB8001), 0x1F);
  EXPECT_EQ(vga_.video_read(0xB8002), 'Y');
}

TEST_F(VgaTest, OnlyTheMappedWindowAnswers) {
  vga_.video_write(0xB0000, 'M');  // mono window while B8000h is mapped
  vga_.video_write(0xA0000, 'G');
  EXPECT_EQ(vga_.plane_byte(0, 0), 0);
  EXPECT_EQ(vga_.video_read(0xB0000), 0xFF);
  gfx(6, 0x0A);  // B0000h
  vga_.video_write(0xB0000, 'M');
  EXPECT_EQ(vga_.plane_byte(0, 0), 'M');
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
  for (uint8_t v : std::initializer_list<uint8_t>{10, 20, 30, 40, 50, 60}) vga_.out8(0x3C9, v);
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
  EXPECT_EQ(vga_.plane_byte(0, 0x10), 0xAA);
  EXPECT_EQ(vga_.plane_byte(1, 0x10), 0x00);
  EXPECT_EQ(vga_.plane_byte(2, 0x10), 0xAA);

  seq(2, 0x0F);
  gfx(0, 0x02);  // set/reset colour 2 ...
  gfx(1, 0x0F);  // ... on every plane
  gfx(8, 0xF0);  // only the left four pixels
  vga_.video_read(0xA0010);  // load the latches
  vga_.video_write(0xA0010, 0x00);
  EXPECT_EQ(vga_.plane_byte(0, 0x10), 0x0A);
  EXPECT_EQ(vga_.plane_byte(1, 0x10), 0xF0);
  EXPECT_EQ(vga_.plane_byte(2, 0x10), 0x0A);

  gfx(4, 0x01);  // read plane 1
  EXPECT_EQ(vga_.video_read(0xA0010), 0xF0);
}

// The graphics controller's write path on a byte whose planes hold
// F0h, 0Fh, AAh, 55h (loaded into the latches by a read first).
class PlanarWriteTest : public VgaTest {
 protected:
  static constexpr uint32_t kAt = 0xA0020;
  static constexpr std::array<uint8_t, 4> kLatched{0xF0, 0x0F, 0xAA, 0x55};

  PlanarWriteTest() {
    seq(4, 0x06);
    gfx(5, 0x00);
    gfx(6, 0x05);
    gfx(8, 0xFF);
    for (uint8_t p = 0; p < 4; ++p) {
      seq(2, static_cast<uint8_t>(1 << p));
      vga_.video_write(kAt, kLatched[p]);
    }
    seq(2, 0x0F);
  }
  std::array<uint8_t, 4> planes(uint32_t offset) {
    std::array<uint8_t, 4> out{};
    for (int p = 0; p < 4; ++p) out[static_cast<size_t>(p)] = vga_.plane_byte(p, offset);
    return out;
  }
};

struct WriteCase {
  const char* name;
  uint8_t mode, rotate, set_reset, enable, bit_mask, map_mask, value;
  std::array<uint8_t, 4> planes;
};

TEST_F(PlanarWriteTest, WriteModesLogicalOperationsAndBitMask) {
  const WriteCase cases[] = {
      {"mode 0 as it is", 0, 0x00, 0, 0, 0xFF, 0x0F, 0x3C, {0x3C, 0x3C, 0x3C, 0x3C}},
      {"mode 0 bit mask keeps the latches", 0, 0x00, 0, 0, 0xF0, 0x0F, 0x3C, {0x30, 0x3F, 0x3A, 0x35}},
      {"mode 0 rotated by 4", 0, 0x04, 0, 0, 0xFF, 0x0F, 0x3C, {0xC3, 0xC3, 0xC3, 0xC3}},
      {"mode 0 AND", 0, 0x08, 0, 0, 0xFF, 0x0F, 0x3C, {0x30, 0x0C, 0x28, 0x14}},
      {"mode 0 OR", 0, 0x10, 0, 0, 0xFF, 0x0F, 0x3C, {0xFC, 0x3F, 0xBE, 0x7D}},
      {"mode 0 XOR", 0, 0x18, 0, 0, 0xFF, 0x0F, 0x3C, {0xCC, 0x33, 0x96, 0x69}},
      {"mode 0 set/reset on planes 0 and 1", 0, 0x00, 0x05, 0x03, 0xFF, 0x0F, 0x3C, {0xFF, 0x00, 0x3C, 0x3C}},
      {"mode 0 map mask", 0, 0x00, 0, 0, 0xFF, 0x05, 0x3C, {0x3C, 0x0F, 0x3C, 0x55}},
      {"mode 2 colour through the bit mask", 2, 0x00, 0, 0, 0x81, 0x0F, 0x09, {0xF1, 0x0E, 0x2A, 0xD5}},
      {"mode 2 XOR", 2, 0x18, 0, 0, 0xFF, 0x0F, 0x09, {0x0F, 0x0F, 0xAA, 0xAA}},
      {"mode 3 value ANDs the bit mask", 3, 0x00, 0x0C, 0, 0xFF, 0x0F, 0xF0, {0x00, 0x0F, 0xFA, 0xF5}},
  };
  for (const WriteCase& k : cases) {
    SCOPED_TRACE(k.name);
    for (uint8_t p = 0; p < 4; ++p) {  // every case starts from the same planes
      seq(2, static_cast<uint8_t>(1 << p));
      gfx(5, 0x00);
      gfx(3, 0x00);
      gfx(1, 0x00);
      gfx(8, 0xFF);
      vga_.video_write(kAt, kLatched[p]);
    }
    vga_.video_read(kAt);
    seq(2, k.map_mask);
    gfx(5, k.mode);
    gfx(3, k.rotate);
    gfx(0, k.set_reset);
    gfx(1, k.enable);
    gfx(8, k.bit_mask);
    vga_.video_write(kAt, k.value);
    EXPECT_EQ(planes(kAt - 0xA0000), k.planes);
  }
}

TEST_F(PlanarWriteTest, WriteMode1CopiesTheLatches) {
  vga_.video_read(kAt);
  gfx(5, 0x01);
  vga_.video_write(kAt + 0x20, 0x00);
  EXPECT_EQ(planes(kAt - 0xA0000 + 0x20), kLatched);
}

TEST_F(PlanarWriteTest, ReadMapAndColourCompare) {
  gfx(4, 0x02);
  EXPECT_EQ(vga_.video_read(kAt), 0xAA);
  gfx(5, 0x08);  // read mode 1
  gfx(2, 0x0A);  // pixels of colour 1010b...
  gfx(7, 0x0F);
  EXPECT_EQ(vga_.video_read(kAt), 0x05);
  gfx(7, 0x03);  // ...counting planes 0 and 1 only
  EXPECT_EQ(vga_.video_read(kAt), 0x0F);
}

TEST_F(VgaTest, ChainFourSpreadsBytesOverThePlanes) {
  seq(4, 0x0E);
  gfx(5, 0x40);
  gfx(6, 0x05);
  seq(2, 0x0F);
  for (uint8_t i = 0; i < 8; ++i) vga_.video_write(0xA0100 + i, static_cast<uint8_t>(0x10 + i));
  EXPECT_EQ(vga_.plane_byte(0, 0x100), 0x10);
  EXPECT_EQ(vga_.plane_byte(1, 0x100), 0x11);
  EXPECT_EQ(vga_.plane_byte(3, 0x104), 0x17);
  EXPECT_EQ(vga_.video_read(0xA0106), 0x16);
}

TEST_F(VgaTest, TheExtensionWindowsShowVideoMemoryFromTheirBase) {
  gfx(6, 0x05);  // the banked 64 KB at A0000h
  seq(0x10, 0x10);  // linear processor access
  seq(0x11, 0x40);  // window A at 64 KB
  vga_.video_write(0xA0003, 0x77);
  EXPECT_EQ(vga_.memory_byte(0x10003), 0x77);
  seq(0x13, 0x80);  // window B at 128 KB, writes through B only
  seq(0x15, 0x09);
  vga_.video_write(0xA0003, 0x66);
  EXPECT_EQ(vga_.memory_byte(0x20003), 0x66);
  EXPECT_EQ(vga_.video_read(0xA0003), 0x77);  // reads still through A
  seq(0x15, 0x00);  // no window at all
  EXPECT_EQ(vga_.video_read(0xA0003), 0xFF);
  gfx(6, 0x0E);  // B8000h is never banked
  vga_.video_write(0xB8003, 0x55);
  EXPECT_EQ(vga_.memory_byte(0x3), 0x55);
}

TEST_F(VgaTest, TheFillEngineClearsAllOfVideoMemory) {
  // Zeros too, which give the written pages back rather than writing them.
  for (const uint8_t value : {uint8_t{0x5A}, uint8_t{0x00}, uint8_t{0xA5}}) {
    SCOPED_TRACE(value);
    vga_.video_write(0xB8000, 'X');
    seq(0x1E, value);
    seq(0x1F, 0x01);
    EXPECT_EQ(vga_.memory_byte(0), value);
    EXPECT_EQ(vga_.memory_byte(vga_.memory_bytes() / 2 + 7), value);
    EXPECT_EQ(vga_.memory_byte(vga_.memory_bytes() - 1), value);
    EXPECT_EQ(vga_.in8(0x3C5), 0x00);  // the command reads back as 0
  }
}

}  // namespace
}  // namespace host
