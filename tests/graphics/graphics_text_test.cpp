// Text in the 256-colour modes from the glyph files: every glyph drawn as its
// file's bits say, read from the right place, under each text operation, and
// what missing, short and unreadable files leave on the screen.
#include "graphics/graphics_text.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "graphics/font_files.h"
#include "pc/dos_calls.h"
#include "tests/graphics/graphics_fixture.h"

namespace {

using graphics::FileFont;
using graphics_test::GraphicsTest;

using DrawText = void (*)(const graphics::Context&, int, bool, int, int, int, int, int, int, std::string_view);

struct FontUnderTest {
  const FileFont* font;
  DrawText draw;
};
const FontUnderTest k15{&graphics::kFont15, &graphics::ASC15};
const FontUnderTest k24{&graphics::kFont24, &graphics::ASC24};
const FontUnderTest k48{&graphics::kFont48, &graphics::ASC48};

// Glyph bytes that set and clear every bit position somewhere, different
// in each file.
std::vector<uint8_t> font_file_bytes(const FileFont& font) {
  // The file starts at the font's first code, not at code 0: a font that begins at 32 holds 224
  // glyphs.
  const size_t glyphs = 256u - font.first_code;
  std::vector<uint8_t> bytes(glyphs * font.bytes_per_glyph);
  // Seeding with the glyph size gives each font its own sequence, the same on every run, so a
  // failure can be repeated.
  uint32_t x = 0x9E3779B9u ^ font.bytes_per_glyph;
  for (uint8_t& b : bytes) {
    x = x * 1664525u + 1013904223u;
    // The top byte is taken because the low bits of such a generator repeat quickly; bit 0 would
    // merely alternate.
    b = static_cast<uint8_t>(x >> 24);
  }
  return bytes;
}

class GraphicsTextTest : public GraphicsTest {
 protected:
  // A mode must be in force before a test paints or reads pixels, since both work out addresses
  // from the recorded width. Tests that need another mode or a fresh PC call start_in again.
  GraphicsTextTest() { start_in(0x101); }

  // Writes the font file (its first `size` bytes; all when -1) to drive C:
  // and opens it for reading; the handle.
  int put_font(const FileFont& font, long size = -1) {
    std::vector<uint8_t> bytes = font_file_bytes(font);
    if (size >= 0) bytes.resize(static_cast<size_t>(size));
    // The bytes are kept as cut, so bit() expects what is really on the drive. The three fonts
    // have 15, 48 and 144 bytes per glyph, which makes that number a usable key.
    files[font.bytes_per_glyph] = bytes;
    test_support::write_file(drive_c / std::string(font.file), {bytes.begin(), bytes.end()});
    // Opened on the PC itself rather than through the logging machine: the call stays out of the
    // log that seeks() and reads() search, and an `answer` hook does not see it.
    const pc::DosResult opened = pc::dos_open(pc(), font.file, pc::kOpenRead);
    EXPECT_TRUE(opened.ok()) << opened.error;
    return static_cast<int>(opened.value);
  }

  // Whether pixel `px` of glyph row `row` of `code` is set in the file as
  // written; bytes the file does not have count as clear.
  bool bit(const FileFont& font, uint8_t code, int row, int px) {
    const std::vector<uint8_t>& bytes = files[font.bytes_per_glyph];
    // Rows follow one another from the top, the leftmost pixel in the highest bit. In a 12-pixel
    // row of two bytes, pixel 11 is in the second byte under mask 10h, and the low four bits are
    // never asked for.
    const uint32_t at = graphics::glyph_offset(font, code) + static_cast<uint32_t>(row * font.bytes_per_row + px / 8);
    return at < bytes.size() && (bytes[at] & (0x80 >> (px % 8))) != 0;
  }

  // Checks the band of the text and one pixel around it: set bits read
  // `fg`, clear bits and gap pixels `bg`, everything else `ground`.
  void expect_text(const FileFont& font, int y, int x, int gap, std::string_view text, uint8_t fg, uint8_t bg,
                   uint8_t ground) {
    const int cell = font.cell_width + gap;
    const int right = x + cell * static_cast<int>(text.size());
    // Both loops run one pixel beyond the text on each side, to catch drawing that spills over.
    // The caller must have painted `ground` at least that far.
    for (int py = y - 1; py <= y + font.rows; ++py) {
      for (int px = x - 1; px <= right; ++px) {
        uint8_t want = ground;
        if (py >= y && py < y + font.rows && px >= x && px < right) {
          const auto code = static_cast<uint8_t>(text[static_cast<size_t>((px - x) / cell)]);
          const int in_cell = (px - x) % cell;
          // The width is tested before the bit is looked up. For a gap pixel the lookup would run
          // on into bits that belong to no column of this row: pixel 8 of an 8-wide glyph would
          // read the next row's byte.
          want = in_cell < font.cell_width && bit(font, code, py - y, in_cell) ? fg : bg;
        }
        // A mismatch leaves this helper at once, so a wrong glyph gives one message instead of
        // hundreds; the calling test still goes on.
        ASSERT_EQ(pixel(py, px), want) << "y " << py << " x " << px;
      }
    }
  }

  // DOS calls a drawing made: seeks (position) and reads (count).
  std::vector<uint32_t> seeks() {
    // The position is taken from the registers as they went in, CX holding the high word and DX
    // the low one, because a DOS seek returns its result in registers too.
    std::vector<uint32_t> found;
    for (const auto& i : m().interrupts)
      if (i.vector == 0x21 && i.in.ah() == 0x42) found.push_back(static_cast<uint32_t>(i.in.cx) << 16 | i.in.dx);
    return found;
  }
  std::vector<uint16_t> reads() {
    std::vector<uint16_t> found;
    for (const auto& i : m().interrupts)
      if (i.vector == 0x21 && i.in.ah() == 0x3F) found.push_back(i.in.cx);
    return found;
  }

  // Filled by put_font and read by bit(). A font never written gets an empty entry here, and all
  // its bits count as clear.
  std::map<int, std::vector<uint8_t>> files;  // by bytes per glyph
};

TEST_F(GraphicsTextTest, GlyphsShowTheBitsOfTheirFile) {
  struct Case {
    const char* what;
    FontUnderTest f;
    uint16_t mode, granularity_kb;
    int y, x, gap, operation;
    uint8_t fg, bg, ground;
    std::string text;
    uint8_t shown_bg;  // what a clear bit leaves
  };
  // Codes 0 and FFh need the string built with a length, as a plain literal would end at the zero.
  // The bank case starts at 6 * 640 + 250 = 4090, so the first six pixels of the top row lie in
  // the first 4 KB and the last two in the next.
  const Case cases[] = {
      {"8x15, strokes only, gap 1", k15, 0x101, 64, 100, 50, 1, 5, 14, 0, 7, "AB", 7},
      {"8x15, cells painted, gap 1", k15, 0x101, 64, 100, 50, 1, 3, 14, 3, 7, "AB", 3},
      {"8x15, first and last codes", k15, 0x101, 64, 10, 10, 0, 3, 9, 1, 0, std::string("\x00\xFF", 2), 1},
      {"12x24, 12 apart; the low bits of a row's second byte do not show", k24, 0x101, 64, 40, 30, 0, 3, 10, 1, 0,
       "Az~", 1},
      {"12x24, gap 2", k24, 0x101, 64, 40, 30, 2, 3, 10, 1, 0, " Q", 1},
      {"24x48", k48, 0x101, 64, 200, 300, 0, 3, 15, 4, 0, "A", 4},
      {"24x48, last code, strokes only", k48, 0x101, 64, 200, 300, 1, 5, 15, 0, 2, "\xFF", 2},
      {"across a 4 KB bank boundary", k15, 0x101, 4, 6, 250, 1, 3, 12, 5, 0, "W", 5},
      {"in mode 13h", k15, 0x13, 64, 32, 100, 1, 5, 14, 0, 8, "CALIB", 8},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    // This comes before put_font because it replaces the PC, and a handle opened on the old one
    // would be lost. Drive C: itself outlives the restart.
    start_in(k.mode, granularity(k.granularity_kb));
    const int handle = put_font(*k.f.font);
    // Thirty pixels a character is more than the widest cell here, 24 plus a gap of 1, so the
    // ground also covers the margin that expect_text looks at.
    paint_area(k.y - 1, k.x - 1, k.y + k.f.font->rows, k.x + 30 * static_cast<int>(k.text.size()), k.ground);
    k.f.draw(c(), handle, true, k.y, k.x, k.gap, k.fg, k.bg, k.operation, k.text);
    expect_text(*k.f.font, k.y, k.x, k.gap, k.text, k.fg, k.shown_bg, k.ground);
    pc::dos_close(pc(), static_cast<uint16_t>(handle));
  }
}

// A glyph's position is its code less the font's first code, times the glyph size: A is at 65 * 15
// = 975 in the first font and at (65 - 32) * 48 = 1584 in the second. "AA" expects two seeks to
// the same place, so a glyph cache would fail here.
TEST_F(GraphicsTextTest, EachGlyphIsReadFromItsPlaceInTheFile) {
  struct Case {
    FontUnderTest f;
    std::string text;
    std::vector<uint32_t> positions;
  };
  const Case cases[] = {
      {k15, "A", {975}},
      {k24, "A", {1584}},
      {k48, "A", {4752}},
      {k15, std::string("\x00\xFF", 2), {0, 3825}},
      {k24, " \xFF", {0, 10704}},
      {k48, "AA", {4752, 4752}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.f.font->file << " " << k.text);
    const int handle = put_font(*k.f.font);
    // The PC is not restarted between cases, so the calls of the case before have to be dropped.
    m().forget();
    k.f.draw(c(), handle, true, 300, 10, 0, 1, 0, 5, k.text);
    EXPECT_EQ(seeks(), k.positions);
    EXPECT_EQ(reads(), std::vector<uint16_t>(k.positions.size(), k.f.font->bytes_per_glyph));
    pc::dos_close(pc(), static_cast<uint16_t>(handle));
  }
}

TEST_F(GraphicsTextTest, TextOperationsCombineWithThePixelsThere) {
  struct Case {
    int operation;
    uint8_t fg, bg, ground;
    uint8_t shown_fg, shown_bg;
  };
  // The operation is applied to set and clear bits alike, each with its own colour. Over 5Ah,
  // exclusive or gives 5Ah ^ 0Fh = 55h for the strokes and 5Ah ^ 30h = 6Ah for the rest; operation
  // 4 stores the complement of the colour, F0h and CFh.
  const Case cases[] = {
      {0, 0x0F, 0x30, 0x5A, 0x55, 0x6A}, {1, 0x0F, 0x30, 0x5A, 0x5F, 0x7A}, {2, 0x0F, 0x30, 0x5A, 0x0A, 0x10},
      {3, 0x0F, 0x30, 0x5A, 0x0F, 0x30}, {4, 0x0F, 0x30, 0x5A, 0xF0, 0xCF},
      {5, 0x0F, 0x30, 0x5A, 0x0F, 0x30},
      {5, 0x0F, 0x00, 0x5A, 0x0F, 0x5A},  // colour 0 is transparent
      {5, 0x00, 0x30, 0x5A, 0x5A, 0x30},
      {6, 0x0F, 0x30, 0x5A, 0x5A, 0x5A},  // only over pixels that are 0
      {6, 0x0F, 0x30, 0x00, 0x0F, 0x30},
      {7, 0x0F, 0x30, 0x5A, 0x0F, 0x30},  // any other code: the colour
      {9, 0x0F, 0x30, 0x5A, 0x0F, 0x30},  // 9 inverts for lines only
      {0x105, 0x0F, 0x00, 0x5A, 0x0F, 0x5A},
  };
  const int handle = put_font(graphics::kFont15);
  for (const Case& k : cases) {
    SCOPED_TRACE(k.operation);
    // Repainted for each case, since most results depend on the pixel underneath. Two cells of 9
    // pixels end at x 67, so column 68 is the margin.
    paint_area(49, 49, 65, 68, k.ground);
    ASC15(c(), handle, true, 50, 50, 1, k.fg, k.bg, k.operation, "Mx");
    expect_text(graphics::kFont15, 50, 50, 1, "Mx", k.shown_fg, k.shown_bg, k.ground);
  }
}

TEST_F(GraphicsTextTest, TheWindowMovesOnlyWhereTheCellsEnterAnotherBank) {
  const int handle = put_font(graphics::kFont24);
  m().forget();
  ASC24(c(), handle, true, 0, 0, 1, 1, 0, 5, "ab");  // rows 0-23 of 640: all in bank 0
  EXPECT_EQ(m().window_moves.size(), 1u);
  m().forget();
  ASC24(c(), handle, true, 0, 0, 1, 1, 0, 3, "ab");
  EXPECT_TRUE(m().window_moves.empty());
  // Rows 90-113 straddle 65536 (row 102 at x 256): each glyph row goes
  // where it lies, the window moving between the banks.
  ASC24(c(), handle, true, 90, 250, 0, 0x0E, 0x01, 3, "ab");
  expect_text(graphics::kFont24, 90, 250, 0, "ab", 0x0E, 0x01, 0);
  EXPECT_GE(m().window_moves.size(), 3u);
  for (size_t i = 1; i < m().window_moves.size(); ++i)
    EXPECT_NE(m().window_moves[i].bank, m().window_moves[i - 1].bank) << "move " << i << " changed nothing";
}

TEST_F(GraphicsTextTest, NothingToDrawWritesNothing) {
  const int handle = put_font(graphics::kFont48);
  paint_area(99, 99, 148, 150, 0x44);
  m().forget();
  // Empty text must return before any interrupt, even a seek in the font file.
  ASC48(c(), handle, true, 100, 100, 0, 0, 0, 3, "");
  EXPECT_TRUE(m().interrupts.empty());
  ASC48(c(), handle, true, 100, 100, 0, 0, 0, 5, "AB");  // both colours transparent
  expect_text(graphics::kFont48, 100, 100, 0, "AB", 0x44, 0x44, 0x44);
}

TEST_F(GraphicsTextTest, UnusableFontFilesDrawNothing) {
  struct Case {
    const char* what;
    std::function<int()> handle;
  };
  // Each case is a function so that its file and handle are made inside the loop, after the
  // restart, on the PC that the drawing will use.
  const Case cases[] = {
      {"missing file",
       [this] {
         const pc::DosResult opened = pc::dos_open(pc(), "QMV_FONT.15E", pc::kOpenRead);
         EXPECT_FALSE(opened.ok());
         return -1;  // what the calibration screen passes for a file it could not open
       }},
      {"a folder of that name",
       [this] {
         std::filesystem::create_directory(drive_c / "QMV_FONT.15E");
         EXPECT_FALSE(pc::dos_open(pc(), "QMV_FONT.15E", pc::kOpenRead).ok());
         return -1;
       }},
      {"opened for writing only",
       [this] {
         put_font(graphics::kFont15);
         const pc::DosResult opened = pc::dos_open(pc(), "QMV_FONT.15E", pc::kOpenWrite);
         EXPECT_TRUE(opened.ok());
         return static_cast<int>(opened.value);
       }},
      {"closed already",
       [this] {
         const int handle = put_font(graphics::kFont15);
         pc::dos_close(pc(), static_cast<uint16_t>(handle));
         return handle;
       }},
      {"a handle never opened", [] { return 19; }},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    start_in(0x101);
    // The drive is kept across restarts, so a file or folder left by the case before must go, or
    // "missing file" and its like would not hold.
    std::filesystem::remove_all(drive_c / "QMV_FONT.15E");
    const int handle = k.handle();
    paint_area(19, 19, 35, 60, 0x21);
    ASC15(c(), handle, true, 20, 20, 1, 14, 3, 3, "ABCD");
    // With all three colours equal to the ground, the check asks for an untouched band whatever
    // the glyph bits are.
    expect_text(graphics::kFont15, 20, 20, 1, "ABCD", 0x21, 0x21, 0x21);
    EXPECT_TRUE(m().window_moves.empty());
  }
}

TEST_F(GraphicsTextTest, WhatAShortFileLacksShowsAsClearBits) {
  struct Case {
    const char* what;
    FontUnderTest f;
    long size;
    std::string text;
  };
  // 66 * 15 bytes hold codes 0 to 65, so A is the last glyph there; seven more bytes give B seven
  // rows. Cutting 20 bytes from the 12x24 file leaves 28 of the last glyph's 48, or 14 rows.
  // "\x1F" and "A" are separate literals because the escape would otherwise take in the A as a hex
  // digit.
  const Case cases[] = {
      {"ends before B", k15, 66 * 15, "AB"},
      // B's first seven rows are there; the rest must not keep A's rows.
      {"ends inside B", k15, 66 * 15 + 7, "AB"},
      {"empty", k15, 0, "AB"},
      {"codes below 32 have no glyph", k24, -1, "\x1F" "A"},
      {"12x24 ends inside the last glyph", k24, 224 * 48 - 20, "\xFF"},
      {"24x48 holds codes 32 to 64 only", k48, 33 * 144, " @AB"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    start_in(0x101);
    const int handle = put_font(*k.f.font, k.size);
    paint_area(59, 59, 60 + k.f.font->rows, 60 + 30 * static_cast<int>(k.text.size()), 0x44);
    k.f.draw(c(), handle, true, 60, 60, 0, 14, 3, 3, k.text);
    // Missing bits are still painted in the background colour, unlike a failed read, which leaves
    // the screen as it was.
    expect_text(*k.f.font, 60, 60, 0, k.text, 14, 3, 0x44);
    pc::dos_close(pc(), static_cast<uint16_t>(handle));
  }
}

TEST_F(GraphicsTextTest, FailedReadForALaterCharacterEndsTheDrawingThere) {
  const int handle = put_font(graphics::kFont15);
  int reads_seen = 0;
  m().answer = [&](uint8_t vector, pc::Regs& r) {
    // The counter stands last so that it counts font reads alone. The first goes through to the
    // PC; from the second on the hook answers with carry set, as DOS reports an error.
    if (vector != 0x21 || r.ah() != 0x3F || ++reads_seen < 2) return false;
    r.ax = 5;  // access denied
    r.set_carry(true);
    return true;
  };
  paint_area(9, 9, 25, 40, 0x21);
  ASC15(c(), handle, true, 10, 10, 0, 14, 3, 3, "ABC");
  expect_text(graphics::kFont15, 10, 10, 0, "A", 14, 3, 0x21);
  EXPECT_EQ(area(10, 18, 24, 33), std::vector<uint8_t>(15 * 16, 0x21));  // B and C are not drawn
  // Two, not three: after the failure for B no read is tried for C.
  EXPECT_EQ(reads_seen, 2);
}

}  // namespace
