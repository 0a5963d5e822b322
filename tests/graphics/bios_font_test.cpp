// Private copies of the BIOS graphics fonts: what is copied in each mode,
// where a glyph goes in the buffer and nowhere else, installing the copy so
// that the BIOS draws with it, and putting the old font back.
#include "graphics/bios_font.h"

#include <gmock/gmock.h>

#include <array>
#include <numeric>
#include <vector>

#include "device/bios_video.h"
#include "tests/graphics/graphics_fixture.h"

namespace {

using graphics_test::GraphicsTest;
using graphics_test::LoggingMachine;

// Interrupt vector n is the four bytes at 0000:n*4, so 1Fh sits at 0000:007C and 43h at 0000:010C.
// In graphics modes the BIOS finds its font through 43h, and codes 128 to 255 of the CGA modes
// through 1Fh.
constexpr pc::FarPtr kInt1fVector{0, 0x1F * 4};
constexpr pc::FarPtr kInt43Vector{0, 0x43 * 4};

class BiosFontTest : public GraphicsTest {
 protected:
  pc::FarPtr vector_at(pc::FarPtr slot) {
    // A vector is stored offset word first, then segment, each low byte first, so bytes 2 and 3
    // make the segment.
    const auto b = peek_bytes(slot, 4);
    return pc::FarPtr{static_cast<uint16_t>(b[2] | b[3] << 8), static_cast<uint16_t>(b[0] | b[1] << 8)};
  }
  // The font the BIOS reports: address, height and last screen row.
  struct Reported {
    pc::FarPtr at;
    uint16_t height;
    uint8_t last_row;
  };
  Reported reported(uint8_t which) {
    // AX 1130h takes the font selector in BH, hence the shift: 0 asks for the INT 1Fh pointer, 1
    // for the INT 43h pointer.
    const pc::Regs r = int10(0x1130, static_cast<uint16_t>(which << 8));
    return {pc::FarPtr{r.es, r.bp}, r.cx, r.dl()};
  }
  // Reading the whole buffer by default lets a comparison catch a stray write anywhere in it, not
  // just in the glyph's slot.
  std::vector<uint8_t> buffer(size_t bytes = graphics::kFontBufferBytes) {
    return peek_bytes(graphics::font_buffer(m()), bytes);
  }
  static std::vector<uint8_t> numbered(size_t count, uint8_t first) {
    std::vector<uint8_t> bytes(count);
    std::iota(bytes.begin(), bytes.end(), first);
    return bytes;
  }
};

TEST_F(BiosFontTest, GraphicsFontCopyFollowsTheModesCharacterHeight) {
  struct Case {
    uint8_t mode;
    uint16_t height;
    uint8_t last_row;
  };
  // The last row is screen lines over character height, less one: 480 / 16 gives 29, 350 / 14 and
  // 200 / 8 both give 24.
  const Case cases[] = {{0x12, 16, 29}, {0x11, 16, 29}, {0x10, 14, 24}, {0x0F, 14, 24},
                        {0x13, 8, 24},  {0x0D, 8, 24},  {0x0E, 8, 24}};
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << int{k.mode});
    // A fresh PC and zeroed state for each mode keep one case's font and vectors out of the next.
    restart([](host::PcConfig&) {});
    device::SET_VMODE(pc(), k.mode);
    // Read before GF_INIT, so the copy and the remembered address are compared with the font the
    // mode set left in force.
    const Reported bios = reported(0x01);
    EXPECT_EQ(GF_INIT(c()), k.height);
    EXPECT_EQ(state.font.height, k.height);
    EXPECT_EQ(state.font.copy_size, k.height * 256);
    EXPECT_EQ(state.font.last_row, k.last_row);
    EXPECT_EQ(state.font.previous, bios.at);
    EXPECT_EQ(buffer(k.height * 256u), peek_bytes(bios.at, k.height * 256u));
  }
}

TEST_F(BiosFontTest, GlyphReplacesItsOwnSlotAndNothingElse) {
  struct Case {
    const char* what;
    uint8_t mode;
    bool extended;
    int code;
    size_t glyph_bytes;
    size_t changed_from;  // first buffer byte the glyph changes
  };
  // A graphics glyph starts at code times height: 200 * 16 = 3200, 220 * 14 = 3080. The extended
  // font counts from code 128, so code 200 starts at (200 - 128) * 8 = 576.
  const Case cases[] = {
      {"graphics font, 16 rows", 0x12, false, 200, 16, 3200},
      {"graphics font, 14 rows", 0x10, false, 220, 14, 3080},
      {"graphics font, code by its low byte", 0x13, false, 0x141, 8, 0x41 * 8},
      {"extended font", 0x04, true, 200, 8, 576},
      {"extended font, first code", 0x06, true, 128, 8, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    restart([](host::PcConfig&) {});
    device::SET_VMODE(pc(), k.mode);
    const int16_t height = k.extended ? XF_INIT(c()) : GF_INIT(c());
    ASSERT_EQ(static_cast<size_t>(height), k.glyph_bytes);
    // Taken after the copy is made, so the glyph is the only difference allowed between this and
    // the final buffer.
    std::vector<uint8_t> expected = buffer();
    const auto glyph = numbered(k.glyph_bytes, 0xC0);
    if (k.extended)
      XF_LOAD(c(), k.code, glyph);
    else
      GF_LOAD(c(), k.code, glyph);
    std::copy(glyph.begin(), glyph.end(), expected.begin() + static_cast<std::ptrdiff_t>(k.changed_from));
    EXPECT_EQ(buffer(), expected);
  }
}

TEST_F(BiosFontTest, NothingIsWrittenOutsideTheBuffer) {
  device::SET_VMODE(pc(), 0x12);
  const pc::FarPtr past_end = graphics::font_buffer(m()) + graphics::kFontBufferBytes;
  const std::vector<uint8_t> guard(64, 0xA5);
  // The guard goes in before GF_INIT, so the later checks cover the font copy as well as the glyph
  // loads.
  pc().write(past_end, guard);
  ASSERT_EQ(GF_INIT(c()), 16);
  const std::vector<uint8_t> before = buffer();

  // Slot 255 starts at 255 * 16 = 4080 and holds 16 bytes; the other 24 of these 40 must be
  // dropped.
  GF_LOAD(c(), 255, numbered(40, 1));  // longer than a glyph, in the last slot
  EXPECT_EQ(peek_bytes(past_end, guard.size()), guard);
  std::vector<uint8_t> expected = before;
  const auto tail = numbered(16, 1);
  std::copy(tail.begin(), tail.end(), expected.begin() + 4080);
  EXPECT_EQ(buffer(), expected);

  // Codes below 128 have no slot in the extended font.
  device::SET_VMODE(pc(), 0x04);
  ASSERT_EQ(XF_INIT(c()), 8);
  const std::vector<uint8_t> extended = buffer();
  // Counted from code 128, code 127 would land at offset -8 and code 65 at -504, so these loads
  // must change nothing.
  for (const int code : {0, 65, 127}) XF_LOAD(c(), code, numbered(8, 0x50));
  EXPECT_EQ(buffer(), extended);
  EXPECT_EQ(peek_bytes(past_end, guard.size()), guard);
}

TEST_F(BiosFontTest, BiosDrawsWithTheInstalledGraphicsFont) {
  device::SET_VMODE(pc(), 0x13);
  ASSERT_EQ(GF_INIT(c()), 8);
  // The last row differs from the first, so a glyph drawn upside down would not pass.
  const std::array<uint8_t, 8> glyph{0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0xFF};
  GF_LOAD(c(), 200, glyph);
  GF_STARTUP(c());
  EXPECT_EQ(vector_at(kInt43Vector), graphics::font_buffer(m()));
  // The log holds only calls made through the LoggingMachine; the mode set above goes straight to
  // the PC and is not in it.
  const auto installs = m().calls(0x10, 0x1121);
  ASSERT_EQ(installs.size(), 1u);
  // BL 0 means the row count is given in DL: 25, one more than the last row, 24. CX is the bytes
  // per character.
  EXPECT_EQ(installs[0].in.bl(), 0x00);
  EXPECT_EQ(installs[0].in.cx, 8);
  EXPECT_EQ(installs[0].in.dl(), 25);

  device::BIOS_SAY(pc(), 0, 0, "\xC8", 0x0F, 0, 0);  // code 200
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) {
      // Bit 7 is the leftmost pixel: 81h in row 0 lights x 0 and x 7.
      const bool set = (glyph[static_cast<size_t>(y)] & (0x80 >> x)) != 0;
      EXPECT_EQ(pc().peek8(pc::FarPtr{0xA000, static_cast<uint16_t>(y * 320 + x)}), set ? 0x0F : 0x00)
          << "y " << y << " x " << x;
    }
  }
}

TEST_F(BiosFontTest, ExtendedFontIsInstalledForTheCgaModesAndPutBack) {
  device::SET_VMODE(pc(), 0x06);
  // Noted before the install, as this is the address XF_RESET has to restore at the end.
  const Reported before = reported(0x00);
  ASSERT_EQ(XF_INIT(c()), 8);
  // 128 codes of 8 bytes each, half of what an 8-row graphics font takes.
  EXPECT_EQ(state.font.copy_size, 1024);
  EXPECT_EQ(state.font.previous, before.at);
  const std::array<uint8_t, 8> glyph{0xF0, 0x0F, 0xCC, 0x33, 0xAA, 0x55, 0x81, 0x7E};
  XF_LOAD(c(), 200, glyph);
  XF_STARTUP(c());
  EXPECT_EQ(vector_at(kInt1fVector), graphics::font_buffer(m()));

  // Mode 06h: one bit a pixel, even rows from B800:0000, odd from B800:2000.
  device::BIOS_SAY(pc(), 0, 0, "\xC8", 0x01, 0, 0);
  for (uint16_t row = 0; row < 8; ++row) {
    // Row 3, for example, is the second odd row: 2000h + 80 = 2050h. The character stands in
    // column 0, so one byte holds a whole glyph row.
    const uint16_t at = static_cast<uint16_t>((row & 1) * 0x2000 + (row >> 1) * 80);
    EXPECT_EQ(pc().peek8(pc::FarPtr{0xB800, at}), glyph[row]) << "row " << row;
  }

  XF_RESET(c());
  EXPECT_EQ(vector_at(kInt1fVector), before.at);
}

TEST_F(BiosFontTest, PcWithoutAResidentBlockKeepsItsOwnFonts) {
  // From here resident() answers with a null pointer, so the routines get no buffer to copy a font
  // into.
  m().give_resident = false;
  device::SET_VMODE(pc(), 0x12);
  const pc::FarPtr int43 = vector_at(kInt43Vector);
  const pc::FarPtr int1f = vector_at(kInt1fVector);
  // Addressed by its constant segment, since resident() gives no address in this test.
  const pc::FarPtr block{host::EmulatedPc::kResidentSegment, 0};
  const std::vector<uint8_t> untouched = peek_bytes(block, 64);
  // The character height is still returned, even with nowhere to put the copy.
  EXPECT_EQ(GF_INIT(c()), 16);
  GF_LOAD(c(), 200, numbered(16, 1));
  GF_STARTUP(c());
  XF_INIT(c());
  XF_LOAD(c(), 200, numbered(16, 1));
  XF_STARTUP(c());
  // Neither install call may be made, 1121h for the graphics font or 1120h for the extended one:
  // either would point a vector at a font that was never copied.
  EXPECT_TRUE(m().calls(0x10, 0x1121).empty());
  EXPECT_TRUE(m().calls(0x10, 0x1120).empty());
  EXPECT_EQ(vector_at(kInt43Vector), int43);
  EXPECT_EQ(vector_at(kInt1fVector), int1f);
  EXPECT_EQ(peek_bytes(block, 64), untouched);
}

}  // namespace
