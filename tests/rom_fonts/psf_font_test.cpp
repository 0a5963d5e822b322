// The ROM-font generator's reader of console fonts: a damaged header is
// refused with the file's name, whatever sizes it claims (the sanitizers
// watch the arithmetic on them).
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/program_run.h"
#include "tools/rom_fonts/psf_font.h"

namespace {

void put32(std::vector<uint8_t>& d, uint32_t v) {
  for (int i = 0; i < 4; ++i) d.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// A PSF 2 header (32 bytes) with the given glyph count, glyph bytes, height
// and width, and `glyph_bytes` of glyph data after it.
std::vector<uint8_t> psf2(uint32_t count, uint32_t bytes, uint32_t height, uint32_t width, size_t glyph_bytes) {
  std::vector<uint8_t> d;
  for (uint32_t v : {0x864AB572u, 0u, 32u, 0u, count, bytes, height, width}) put32(d, v);
  d.resize(d.size() + glyph_bytes, 0x5A);
  return d;
}

TEST(PsfFont, Psf2HeaderSizesAreCheckedBeforeUse) {
  const struct {
    const char* what;
    std::vector<uint8_t> data;
    bool loads;
  } cases[] = {
      {"a small whole font", psf2(2, 3, 3, 6, 6), true},
      {"width and height whose glyph size wraps to 0", psf2(1, 0, 0x01000000, 0x800, 64), false},
      {"width that turns negative", psf2(1, 0, 1, 0xFFFFFFFF, 64), false},
      {"height that turns negative", psf2(1, 0xFFFFFFFF, 0xFFFFFFFF, 8, 64), false},
      {"zero width", psf2(1, 0, 4, 0, 64), false},
      {"glyph bytes that do not match the size", psf2(2, 4, 3, 6, 8), false},
  };
  test_support::TempFolder folder;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto file = folder.path() / "font.psf";
    test_support::write_file(file, c.data);
    std::string error;
    const auto font = rom_fonts::load_psf(file, error);
    EXPECT_EQ(font.has_value(), c.loads) << error;
    if (!c.loads) {
      EXPECT_NE(error.find(file.string()), std::string::npos) << error;
    } else {
      EXPECT_EQ(font->glyphs.size(), 2u);
      EXPECT_EQ(font->bytes_per_row, 1);
    }
  }
}

}  // namespace
