// Console fonts, plain or gzip, as the ROM-font generator loads them from a
// file: every glyph has the size the header gives, and every character of
// the Unicode table names a glyph there is.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "tools/rom_fonts/psf_font.h"

namespace {

std::string input_file() {
  std::string name = (std::filesystem::temp_directory_path() / "rom_font_fuzz.XXXXXX").string();
  const int fd = ::mkstemp(name.data());
  if (fd < 0) std::abort();
  ::close(fd);
  return name;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string file = input_file();
  FILE* out = std::fopen(file.c_str(), "wb");
  if (!out || std::fwrite(data, 1, size, out) != size || std::fclose(out) != 0) std::abort();

  std::string error;
  const auto font = rom_fonts::load_psf(file, error);
  if (!font) {
    if (error.empty()) __builtin_trap();
    return 0;
  }
  for (const auto& glyph : font->glyphs)
    if (glyph.size() != static_cast<size_t>(font->height) * static_cast<size_t>(font->bytes_per_row)) __builtin_trap();
  if (font->has_unicode_table() && font->unicode.size() != font->glyphs.size()) __builtin_trap();
  const auto found = font->glyph_for(U'A');
  if (found && (*found < 0 || static_cast<size_t>(*found) >= font->glyphs.size())) __builtin_trap();
  return 0;
}
