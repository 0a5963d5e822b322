/*
 * Scales a mouse position to raw values in integer arithmetic, each axis separately.
 */
#include "dos/test_driver_raw.h"

namespace dos::test_driver {

RawSample raw_from_pointer(uint16_t x, uint16_t y, uint16_t buttons, uint16_t width, uint16_t height) {
  const auto spread = [](uint16_t position, uint16_t extent) -> uint16_t {
    // An extent of 1 would make the divisor `last` 0.
    if (extent < 2) return 0;
    const uint32_t last = extent - 1u;
    const uint32_t p = position > last ? last : position;  // a position past the edge is the edge
    // Half the divisor rounds to nearest: extent 640, position 1 gives (1023 + 319) / 639 = 2.
    return static_cast<uint16_t>((p * 1023u + last / 2) / last);
  };
  return RawSample{spread(x, width), spread(y, height), static_cast<uint16_t>((buttons & 1) != 0 ? 8 : 0)};
}

}  // namespace dos::test_driver
