#include "dos/test_driver_raw.h"

namespace dos::test_driver {

RawSample raw_from_pointer(uint16_t x, uint16_t y, uint16_t buttons, uint16_t width, uint16_t height) {
  const auto spread = [](uint16_t position, uint16_t extent) -> uint16_t {
    if (extent < 2) return 0;
    const uint32_t last = extent - 1u;
    const uint32_t p = position > last ? last : position;  // a position past the edge is the edge
    return static_cast<uint16_t>((p * 1023u + last / 2) / last);
  };
  return RawSample{spread(x, width), spread(y, height), static_cast<uint16_t>((buttons & 1) != 0 ? 8 : 0)};
}

Extent pointer_extent(uint8_t mode, uint16_t columns, uint8_t last_row) {
  switch (mode & 0x7F) {
    case 0x04: case 0x05: case 0x06: case 0x0D: case 0x0E: case 0x13: return Extent{640, 200};
    case 0x0F: case 0x10: return Extent{640, 350};
    case 0x11: case 0x12: return Extent{640, 480};
    default: break;
  }
  // A BIOS that never set the rows byte leaves 0 there: 25 rows then.
  const unsigned rows = last_row == 0 ? 25u : last_row + 1u;
  if (columns == 0) columns = 80;
  const unsigned per_column = columns <= 40 ? 16u : 8u;
  return Extent{static_cast<uint16_t>(columns * per_column), static_cast<uint16_t>(rows * 8)};
}

}  // namespace dos::test_driver
