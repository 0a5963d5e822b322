// PSF console fonts as the glyph-file builder reads them: a font read is
// whole, 256 glyphs of one cell size.
#include <cstdint>
#include <string>

#include "tools/font_files/psf_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  const auto font = fonts::read_psf(std::span<const uint8_t>(data, size), error);
  if (!font && error.empty()) __builtin_trap();
  return 0;
}
