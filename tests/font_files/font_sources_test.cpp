// Reading the source faces, bringing them to the file sizes, and the checks
// that keep a face in the wrong character order out of the files.
#include <gtest/gtest.h>

#include <zlib.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "tests/support/program_run.h"
#include "tools/font_files/code_page_checks.h"
#include "tools/font_files/font_building.h"
#include "tools/font_files/font_file_layout.h"
#include "tools/font_files/glyph_fitting.h"
#include "tools/font_files/pcf_reader.h"
#include "tools/font_files/psf_reader.h"
#include "tools/font_files/source_file.h"

namespace fonts {
// Failures show the glyph as a picture.
void PrintTo(const Glyph& g, std::ostream* out) {
  *out << g.width << "x" << g.height << "\n";
  for (int y = 0; y < g.height; ++y) {
    for (int x = 0; x < g.width; ++x) *out << (g.at(x, y) ? '#' : '.');
    *out << "\n";
  }
}
}  // namespace fonts

namespace {

using fonts::CodePageFont;
using fonts::Glyph;

std::vector<uint8_t> source_bytes(const char* file) {
  std::string error;
  auto data = fonts::read_source_file(file, error);
  EXPECT_TRUE(data) << error;
  return data ? *data : std::vector<uint8_t>{};
}

// A glyph from rows of '#' and '.'.
Glyph picture(std::initializer_list<const char*> rows) {
  const int height = static_cast<int>(rows.size());
  const int width = static_cast<int>(std::string(*rows.begin()).size());
  Glyph g(width, height);
  int y = 0;
  for (const char* row : rows) {
    for (int x = 0; x < width; ++x) g.set(x, y, row[x] == '#');
    ++y;
  }
  return g;
}

// A small PSF 1 font with a Unicode table that maps glyph 0 to 'B' and
// glyph 1 to 'A': the table, not the glyph order, decides.
std::vector<uint8_t> tiny_psf1() {
  std::vector<uint8_t> d = {0x36, 0x04, 0x02, 2};  // 256 glyphs, with table, 2 rows
  for (int i = 0; i < 256; ++i) {
    d.push_back(static_cast<uint8_t>(i));
    d.push_back(0x80);
  }
  for (int i = 0; i < 256; ++i) {
    const auto u = static_cast<uint16_t>(i == 0 ? 'B' : i == 1 ? 'A' : 0xE000 + i);
    d.push_back(static_cast<uint8_t>(u & 0xFF));
    d.push_back(static_cast<uint8_t>(u >> 8));
    d.push_back(0xFF);
    d.push_back(0xFF);
  }
  return d;
}

TEST(FontSources, PsfUnicodeTableDecidesTheOrder) {
  std::string error;
  const auto font = fonts::read_psf(tiny_psf1(), error);
  ASSERT_TRUE(font) << error;
  EXPECT_EQ(font->width, 8);
  EXPECT_EQ(font->height, 2);
  ASSERT_TRUE(font->glyphs['A'] && font->glyphs['B']);
  EXPECT_EQ(*font->glyphs['A'], picture({".......#", "#......."})) << "glyph 1 holds A";
  EXPECT_EQ(*font->glyphs['B'], picture({"........", "#......."})) << "glyph 0 holds B";
  EXPECT_FALSE(font->glyphs['C']) << "no glyph is mapped to C";
}

// Damaged or cut files of every reader are refused with a reason, and no
// read goes past the data (the sanitizers watch this).
TEST(FontSources, DamagedFacesAreRefused) {
  const std::vector<uint8_t> psf = source_bytes(PADCONF_FACE_8X16);
  const std::vector<uint8_t> pcf = source_bytes(PADCONF_FACE_12X24);
  ASSERT_GT(psf.size(), 1000u);
  ASSERT_GT(pcf.size(), 1000u);
  const auto cut = [](const std::vector<uint8_t>& d, size_t n) { return std::vector<uint8_t>(d.begin(), d.begin() + static_cast<long>(n)); };
  std::vector<uint8_t> pcf_bad_toc = pcf;
  pcf_bad_toc[8 + 12] = 0xFF;  // first table's offset far past the end
  pcf_bad_toc[8 + 15] = 0x7F;
  // The accelerator table's ascent and descent, each 7F7F7F7Fh in either
  // byte order: their sum overflows where it is not checked first.
  std::vector<uint8_t> pcf_huge_extent = pcf;
  const uint32_t tables = pcf[4] | pcf[5] << 8;
  for (uint32_t t = 0; t < tables; ++t) {
    const size_t entry = 8 + 16 * t;
    const uint32_t type = pcf[entry] | pcf[entry + 1] << 8;
    if (type != 1u << 1 && type != 1u << 8) continue;  // the accelerators (plain or BDF)
    const size_t at = pcf[entry + 12] | pcf[entry + 13] << 8 | pcf[entry + 14] << 16;
    for (size_t i = at + 12; i < at + 20; ++i) pcf_huge_extent[i] = 0x7F;
  }
  std::vector<uint8_t> psf_huge = cut(psf, 4);
  psf_huge[3] = 0;  // glyphs of no rows

  const struct {
    const char* what;
    std::vector<uint8_t> data;
    bool pcf;
  } cases[] = {
      {"empty PSF", {}, false},
      {"PSF header only", cut(psf, 4), false},
      {"PSF cut inside its glyphs", cut(psf, psf.size() / 3), false},
      {"PSF of zero-row glyphs", psf_huge, false},
      {"not a font at all", {'h', 'e', 'l', 'l', 'o', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, false},
      {"empty PCF", {}, true},
      {"PCF magic only", cut(pcf, 8), true},
      {"PCF cut inside its contents", cut(pcf, 40), true},
      {"PCF cut in half", cut(pcf, pcf.size() / 2), true},
      {"PCF table past the end", pcf_bad_toc, true},
      {"PCF ascent and descent past any cell", pcf_huge_extent, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::string error;
    const auto font = c.pcf ? fonts::read_pcf(c.data, error) : fonts::read_psf(c.data, error);
    EXPECT_FALSE(font);
    EXPECT_FALSE(error.empty());
  }
}

TEST(FontSources, DamagedGzipIsRefused) {
  test_support::TempFolder dir;
  std::vector<uint8_t> packed = source_bytes(PADCONF_FACE_8X16);
  // Pack the font again and cut the stream short.
  uLongf size = compressBound(static_cast<uLong>(packed.size())) + 64;
  std::vector<unsigned char> out(size);
  z_stream z{};
  deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
  z.next_in = packed.data();
  z.avail_in = static_cast<uInt>(packed.size());
  z.next_out = out.data();
  z.avail_out = static_cast<uInt>(out.size());
  ASSERT_EQ(deflate(&z, Z_FINISH), Z_STREAM_END);
  out.resize(z.total_out);
  deflateEnd(&z);

  test_support::write_file(dir / "whole.psf.gz", out);
  out.resize(out.size() / 2);
  test_support::write_file(dir / "cut.psf.gz", out);
  std::string error;
  const auto whole = fonts::read_source_file(dir / "whole.psf.gz", error);
  ASSERT_TRUE(whole) << error;
  EXPECT_EQ(*whole, packed);
  EXPECT_FALSE(fonts::read_source_file(dir / "cut.psf.gz", error));
  EXPECT_NE(error.find("cut.psf.gz"), std::string::npos) << error;
  EXPECT_FALSE(fonts::read_source_file(dir / "missing.psf.gz", error));
}

TEST(FontSources, OnlyAFaceOfTheRightSizeOrOneRowTallerFits) {
  CodePageFont face;
  face.width = 8;
  face.height = 16;
  face.glyphs['A'] = Glyph(8, 16);
  face.glyphs['A']->set(3, 0);  // ink on the top row: the bottom row goes
  face.glyphs['A']->set(3, 14);
  std::string error;
  const auto fitted = fonts::fit_bitmap_face(fonts::kFont15, face, error);
  ASSERT_TRUE(fitted) << error;
  EXPECT_EQ(fitted->height, 15);
  EXPECT_TRUE(fitted->glyphs['A']->at(3, 0));
  EXPECT_TRUE(fitted->glyphs['A']->at(3, 14));

  face.glyphs['A'] = Glyph(8, 16);
  face.glyphs['A']->set(3, 15);  // now the bottom row has ink: the top row goes
  const auto shifted = fonts::fit_bitmap_face(fonts::kFont15, face, error);
  ASSERT_TRUE(shifted) << error;
  EXPECT_TRUE(shifted->glyphs['A']->at(3, 14));

  const struct {
    int width, height;
  } refused[] = {{8, 14}, {8, 17}, {9, 16}, {12, 16}};
  for (const auto& r : refused) {
    CodePageFont wrong;
    wrong.width = r.width;
    wrong.height = r.height;
    EXPECT_FALSE(fonts::fit_bitmap_face(fonts::kFont15, wrong, error)) << r.width << "x" << r.height;
    EXPECT_NE(error.find("QMV_FONT.15E"), std::string::npos);
  }
}

TEST(FontSources, DoublingSmoothsDiagonalsAndKeepsLinesStraight) {
  const struct {
    const char* what;
    Glyph in, out;
  } cases[] = {
      {"a full cell stays full", picture({"##", "##"}), picture({"####", "####", "####", "####"})},
      {"a line to the edge stays square", picture({".#.", ".#.", ".#."}),
       picture({"..##..", "..##..", "..##..", "..##..", "..##..", "..##.."})},
      {"a cross keeps its arms", picture({".#.", "###", ".#."}),
       picture({"..##..", "..##..", "######", "######", "..##..", "..##.."})},
      // The step between two diagonal neighbours is filled on both sides;
      // the far corners stay clear.
      {"a diagonal loses its steps", picture({"#...", ".#..", "..#.", "...#"}),
       picture({"##......", "##......", "..##....", "..###...", "...###..", "....##..", "......##", "......##"})},
      {"a border pixel is only enlarged", picture({"#.", ".#"}), picture({"##..", "##..", "..##", "..##"})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(fonts::doubled_smoothly(c.in), c.out);
  }
}

TEST(FontSources, PackingNeedsAGlyphOfTheFileSizeForEveryCode) {
  CodePageFont font;
  font.width = 12;
  font.height = 24;
  for (int code = 32; code < 256; ++code) font.glyphs[static_cast<size_t>(code)] = Glyph(12, 24);
  std::string error;
  EXPECT_TRUE(fonts::pack_font_file(fonts::kFont24, font, error)) << error;
  font.glyphs[200].reset();
  EXPECT_FALSE(fonts::pack_font_file(fonts::kFont24, font, error));
  EXPECT_NE(error.find("code 200"), std::string::npos) << error;
  font.glyphs[200] = Glyph(12, 23);
  EXPECT_FALSE(fonts::pack_font_file(fonts::kFont24, font, error));
}

// A face in another order, or drawn upside down, is caught by the checks.
TEST(FontSources, ChecksCatchAFaceOutOfCodePageOrder) {
  std::string error;
  const auto good = fonts::read_bitmap_face(PADCONF_FACE_8X16, error);
  ASSERT_TRUE(good) << error;
  EXPECT_EQ(fonts::code_page_problems(*good, 0), std::vector<std::string>{});

  CodePageFont shifted = *good, upside_down = *good, latin1 = *good;
  for (int code = 0; code < 256; ++code) {
    shifted.glyphs[static_cast<size_t>(code)] = good->glyphs[static_cast<size_t>((code + 1) % 256)];
    Glyph& g = *upside_down.glyphs[static_cast<size_t>(code)];
    g = Glyph(good->width, good->height);
    for (int y = 0; y < g.height; ++y)
      for (int x = 0; x < g.width; ++x) g.set(x, y, good->glyphs[static_cast<size_t>(code)]->at(x, g.height - 1 - y));
  }
  // A Latin-1 face has letters with accents where code page 437 has its lines and blocks.
  for (int code = 0xB0; code < 0xE0; ++code) latin1.glyphs[static_cast<size_t>(code)] = good->glyphs['e'];
  latin1.glyphs[0x01].reset();

  const struct {
    const char* what;
    const CodePageFont& font;
    int first_code;
  } cases[] = {{"one code off", shifted, 0}, {"upside down", upside_down, 32}, {"another character set", latin1, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_FALSE(fonts::code_page_problems(c.font, c.first_code).empty());
  }
}

}  // namespace

namespace {

// The tool as the build runs it: a face in the wrong order stops it with a
// reason, before any file is written.
TEST(FontFilesTool, RefusesAFaceOutOfOrderAndWritesNothing) {
  test_support::TempFolder dir;
  // The 8x16 face's glyphs one code off, with no Unicode table to put them right.
  const std::vector<uint8_t> psf = source_bytes(PADCONF_FACE_8X16);
  ASSERT_GT(psf.size(), 4u + 256 * 16);
  std::vector<unsigned char> shifted = {0x36, 0x04, 0x00, 16};
  shifted.insert(shifted.end(), psf.begin() + 4 + 16, psf.begin() + 4 + 256 * 16);
  shifted.insert(shifted.end(), 16, 0);
  test_support::write_file(dir / "shifted.psf", shifted);

  const auto run = test_support::run_program(
      PADCONF_FONT_TOOL, {"--face-8x16", (dir / "shifted.psf").string(), "--face-12x24", PADCONF_FACE_12X24,
                          "--face-scalable", PADCONF_FACE_SCALABLE, "--out", (dir / "out").string()});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("QMV_FONT.15E: the face is not in code page 437 order"), std::string::npos) << run.err;
  for (const char* name : {"QMV_FONT.15E", "QMV_FONT.24E", "QMV_FONT.48E"})
    EXPECT_FALSE(std::filesystem::exists(dir / "out" / name)) << name;

  const auto missing = test_support::run_program(PADCONF_FONT_TOOL, {"--out", (dir / "out").string()});
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.err.find("usage"), std::string::npos) << missing.err;
}

}  // namespace
