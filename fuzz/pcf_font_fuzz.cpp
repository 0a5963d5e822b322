// PCF bitmap fonts as the glyph-file builder reads them.
#include <cstdint>
#include <string>

#include "tools/font_files/pcf_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  const auto font = fonts::read_pcf(std::span<const uint8_t>(data, size), error);
  if (!font && error.empty()) __builtin_trap();
  return 0;
}
