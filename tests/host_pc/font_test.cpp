// The character generator: ROM fonts in code page 437 and the pointers to
// them (AX=1130h), fonts loaded into the blocks of plane 2 and shown on a
// text screen of 16, 14 or 8 lines a row, the block select, and the
// graphics font vectors of INT 1Fh and INT 43h.
#include <array>
#include <string>

#include "host/pc/bios/rom_fonts.h"
#include "video_fixture.h"

namespace host::testing {
namespace {

constexpr uint16_t kFontSeg = 0x3000;  // where the tests keep their own glyphs

// A glyph as rows of '#' and '.', bit 7 first.
std::vector<uint8_t> glyph(std::initializer_list<const char*> rows) {
  std::vector<uint8_t> bytes;
  for (const char* row : rows) {
    uint8_t b = 0;
    for (int i = 0; i < 8; ++i)
      if (row[i] == '#') b = static_cast<uint8_t>(b | (0x80 >> i));
    bytes.push_back(b);
  }
  return bytes;
}

// A shape no ROM glyph has: a frame with a dot, bit 0 set in some rows.
std::vector<uint8_t> test_glyph(int height) {
  std::vector<uint8_t> g(static_cast<size_t>(height), 0x81);
  g.front() = g.back() = 0xFF;
  g[static_cast<size_t>(height / 2)] = 0x99;
  return g;
}

class FontTest : public VideoTest {
 protected:
  pc::Regs font_info(uint8_t bh) { return int10(0x1130, static_cast<uint16_t>(bh << 8)); }
  std::vector<uint8_t> bytes_at(const pc::Regs& r, size_t n) { return read(pc::FarPtr{r.es, r.bp}, n); }

  // The cell's pixels as the frame shows them: '#' foreground, '.' other.
  std::vector<uint16_t> cell_bits(const Frame& f, int x0, int y0, int width, int height, Rgb fg) {
    std::vector<uint16_t> rows;
    for (int y = 0; y < height; ++y) {
      uint16_t bits = 0;
      for (int x = 0; x < width; ++x)
        if (pixel(f, x0 + x, y0 + y) == fg) bits = static_cast<uint16_t>(bits | (1 << (width - 1 - x)));
      rows.push_back(bits);
    }
    return rows;
  }
  // A 9-dot cell's expected bits from the glyph: the 9th dot blank or, for
  // line-graphics characters, the 8th again.
  static std::vector<uint16_t> nine_dot(const std::vector<uint8_t>& g, bool repeat) {
    std::vector<uint16_t> rows;
    for (uint8_t b : g) rows.push_back(static_cast<uint16_t>(b << 1 | (repeat ? (b & 1) : 0)));
    return rows;
  }
  void load_user_glyph(uint8_t block, uint8_t code, const std::vector<uint8_t>& g, uint16_t al = 0x1100) {
    write({kFontSeg, 0}, g);
    int10(al, static_cast<uint16_t>(g.size() << 8 | block), 1, code, kFontSeg, 0);
  }
  void put_char(int row, int col, uint8_t ch, uint8_t attr) {
    int10(0x0200, 0, 0, static_cast<uint16_t>(row << 8 | col));
    int10(static_cast<uint16_t>(0x0900 | ch), attr, 1);
  }
};

TEST_F(FontTest, RomFontsAreCodePage437) {
  struct Case {
    int height;
    std::span<const uint8_t> font;
  };
  for (const Case& k : {Case{8, kRomFont8x8}, Case{14, kRomFont8x14}, Case{16, kRomFont8x16}}) {
    SCOPED_TRACE(k.height);
    auto g = [&](int code, int row) { return k.font[static_cast<size_t>(code * k.height + row)]; };
    for (int row = 0; row < k.height; ++row) {
      EXPECT_EQ(g(0xDB, row), 0xFF);  // full block
      EXPECT_EQ(g(0xB3, row), g(0xB3, 0));  // a vertical line all the way
    }
    // ╔ reaches the bottom and the right edge but not the top or the left.
    uint8_t columns = 0;
    for (int row = 0; row < k.height; ++row) columns = static_cast<uint8_t>(columns | g(0xC9, row));
    EXPECT_EQ(g(0xC9, 0), 0);
    EXPECT_NE(g(0xC9, k.height - 1), 0);
    EXPECT_EQ(columns & 0x81, 0x01);
    // ░ lights about a quarter of its dots; ☻ more than ☺.
    int light = 0, open = 0, filled = 0;
    for (int row = 0; row < k.height; ++row) {
      light += __builtin_popcount(g(0xB0, row));
      open += __builtin_popcount(g(0x01, row));
      filled += __builtin_popcount(g(0x02, row));
    }
    EXPECT_NEAR(light, 2 * k.height, k.height);
    EXPECT_GT(filled, open);
    EXPECT_GT(open, 0);
  }
}

TEST_F(FontTest, TheLetterAOfThe8x16FontIsAnA) {
  const auto a = glyph({"........", "........", "...#....", "..###...", ".##.##..", "##...##.", "##...##.", "#######.",
                        "##...##.", "##...##.", "##...##.", "##...##.", "........", "........", "........", "........"});
  const pc::Regs r = font_info(0x06);
  EXPECT_EQ(read(pc::FarPtr{r.es, static_cast<uint16_t>(r.bp + 'A' * 16)}, 16), a);
}

TEST_F(FontTest, FontInformationPointsAtTheRomFonts) {
  struct Case {
    uint8_t bh;
    std::span<const uint8_t> bytes;
  };
  const std::span<const uint8_t> upper_8x8(kRomFont8x8.data() + 128 * 8, 128 * 8);
  const Case cases[] = {{0x02, kRomFont8x14}, {0x03, std::span<const uint8_t>(kRomFont8x8.data(), 128 * 8)},
                        {0x04, upper_8x8},    {0x06, kRomFont8x16},
                        {0x00, upper_8x8},    {0x01, kRomFont8x8}};  // INT 1Fh, INT 43h in mode 3
  for (const Case& k : cases) {
    SCOPED_TRACE(k.bh);
    const pc::Regs r = font_info(k.bh);
    EXPECT_EQ(bytes_at(r, k.bytes.size()), std::vector<uint8_t>(k.bytes.begin(), k.bytes.end()));
    EXPECT_EQ(r.cx, 16);
    EXPECT_EQ(r.dl(), 24);
  }
  EXPECT_EQ(bytes_at(font_info(0x05), 1), std::vector<uint8_t>{0});  // no 9-dot replacements
}

TEST_F(FontTest, EachModeHasItsGraphicsFontHeightAndRows) {
  struct Case {
    uint8_t mode;
    uint16_t height;
    uint8_t last_row;
  };
  for (const Case& k : {Case{0x12, 16, 29}, Case{0x10, 14, 24}, Case{0x13, 8, 24}, Case{0x04, 8, 24}, Case{0x0E, 8, 24}}) {
    SCOPED_TRACE(k.mode);
    int10(k.mode);
    const pc::Regs r = font_info(0x01);
    EXPECT_EQ(r.cx, k.height);
    EXPECT_EQ(r.dl(), k.last_row);
    EXPECT_EQ(bytes_at(r, 256u * k.height), std::vector<uint8_t>(rom_font(k.height).begin(), rom_font(k.height).end()));
  }
}

TEST_F(FontTest, ARedefinedGlyphShowsOnTheTextScreenWithItsNinthDot) {
  struct Case {
    uint8_t code;
    bool repeats;  // line-graphics characters repeat their 8th dot
  };
  for (const Case& k : {Case{0xD7, true}, Case{0x41, false}}) {
    SCOPED_TRACE(k.code);
    int10(0x0003);
    const auto g = test_glyph(16);
    load_user_glyph(0, k.code, g);
    put_char(2, 3, k.code, 0x1E);
    const Frame f = pc().frame();
    EXPECT_EQ(cell_bits(f, 3 * 9, 2 * 16, 9, 16, dac_rgb(0x3E)), nine_dot(g, k.repeats));
    EXPECT_EQ(pixel(f, 3 * 9, 2 * 16 + 1), dac_rgb(0x3E));
    EXPECT_EQ(pixel(f, 3 * 9 + 4, 2 * 16 + 1), dac_rgb(0x01));  // blue background
  }
}

TEST_F(FontTest, GlyphsWrittenStraightIntoPlane2Show) {
  // As a program loads its glyphs: plane 2 alone at A000h through the
  // sequencer and graphics controller, 32 bytes at block 0 + 32 x code.
  auto seq = [&](uint8_t i, uint8_t v) { pc().out8(0x3C4, i), pc().out8(0x3C5, v); };
  auto gfx = [&](uint8_t i, uint8_t v) { pc().out8(0x3CE, i), pc().out8(0x3CF, v); };
  seq(2, 0x04);
  gfx(4, 0x02);
  gfx(5, 0x00);
  seq(4, 0x06);
  gfx(6, 0x04);
  auto g = test_glyph(16);
  g.resize(32, 0);
  write(pc::FarPtr{0xA000, 0x1AE0}, g);  // code 215
  EXPECT_EQ(read(pc::FarPtr{0xA000, 0x1AE0}, 32), g);
  seq(2, 0x03);
  gfx(4, 0x00);
  gfx(5, 0x10);
  seq(4, 0x02);
  gfx(6, 0x0E);
  put_char(0, 0, 215, 0x07);
  g.resize(16);
  EXPECT_EQ(cell_bits(pc().frame(), 0, 0, 9, 16, dac_rgb(0x07)), nine_dot(g, true));
  EXPECT_EQ(vga().plane_byte(2, 0x1AE0), 0xFF);
}

TEST_F(FontTest, The8x8FontGivesFiftyRowsAndItsGlyphsShow) {
  int10(0x1112);  // ROM 8x8 into block 0, rows recalculated
  EXPECT_EQ(bda8(0x84), 49);
  EXPECT_EQ(bda16(0x85), 8);
  const TextScreen s = pc().text_screen();
  EXPECT_EQ(s.rows, 50);
  EXPECT_EQ(pc().frame().height, 400);
  const auto g = test_glyph(8);
  load_user_glyph(0, 0xC9, g);
  put_char(49, 79, 0xC9, 0x07);
  EXPECT_EQ(cell_bits(pc().frame(), 79 * 9, 49 * 8, 9, 8, dac_rgb(0x07)), nine_dot(g, true));
  EXPECT_EQ(pc().text_screen().at(49, 79).ch, 0xC9);
}

TEST_F(FontTest, The8x14FontGivesTwentyEightRows) {
  int10(0x1111);
  EXPECT_EQ(bda8(0x84), 27);
  EXPECT_EQ(bda16(0x85), 14);
  EXPECT_EQ(pc().text_screen().rows, 28);
  EXPECT_EQ(pc().frame().height, 28 * 14);
  // Without recalculation the rows stay.
  int10(0x0003);
  int10(0x1101);
  EXPECT_EQ(bda8(0x84), 24);
  EXPECT_EQ(pc().text_screen().rows, 25);
}

TEST_F(FontTest, AttributeBit3PicksTheSecondFontBlock) {
  const auto g = test_glyph(16);
  load_user_glyph(1, 'A', g);
  int10(0x1103, 0x0004);  // map A (bit 3 set) = block 1, map B = block 0
  put_char(0, 0, 'A', 0x0F);
  put_char(0, 1, 'A', 0x07);
  const Frame f = pc().frame();
  EXPECT_EQ(cell_bits(f, 0, 0, 9, 16, dac_rgb(0x3F)), nine_dot(g, false));
  std::vector<uint8_t> rom_a(kRomFont8x16.begin() + 'A' * 16, kRomFont8x16.begin() + 'A' * 16 + 16);
  EXPECT_EQ(cell_bits(f, 9, 0, 9, 16, dac_rgb(0x07)), nine_dot(rom_a, false));
}

TEST_F(FontTest, GraphicsFontVectorsLiveInTheInterruptTable) {
  int10(0x0012);
  int10(0x1120, 0, 0, 0, kFontSeg, 0x0040);
  EXPECT_EQ(vector(0x1F), (pc::FarPtr{kFontSeg, 0x0040}));
  EXPECT_EQ(peek(0x7C), 0x40);
  int10(0x1121, 0x0000, 16, 30, kFontSeg, 0x0100);  // BL 0: DL rows
  EXPECT_EQ(vector(0x43), (pc::FarPtr{kFontSeg, 0x0100}));
  EXPECT_EQ(peek(0x10C), 0x00);
  EXPECT_EQ(peek(0x10D), 0x01);
  EXPECT_EQ(bda8(0x84), 29);
  EXPECT_EQ(bda16(0x85), 16);
  int10(0x1121, 0x0002, 16, 0, kFontSeg, 0x0100);  // BL 2: 25 rows
  EXPECT_EQ(bda8(0x84), 24);
  int10(0x1130, 0x0000);
  EXPECT_EQ(int10(0x1130, 0x0000).bp, 0x0040);

  // A mode set chooses INT 43h anew and leaves INT 1Fh alone.
  int10(0x0012);
  EXPECT_EQ(vector(0x1F), (pc::FarPtr{kFontSeg, 0x0040}));
  const pc::Regs rom = font_info(0x06);
  EXPECT_EQ(vector(0x43), (pc::FarPtr{rom.es, rom.bp}));
}

}  // namespace
}  // namespace host::testing
