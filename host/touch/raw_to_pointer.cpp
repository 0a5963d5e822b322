/*
 * Forwards to the driver's conversion functions, repacking the host's point types on the way in
 * and out; no arithmetic is done here, so a change to the mapping belongs in the driver code and
 * affects its other users too.
 */
#include "host/touch/raw_to_pointer.h"

#include "driver/raw_to_pointer.h"

namespace host::touch {

RawPoint normalise(RawPoint raw, uint8_t direction) {
  const driver::RawWords n = driver::normalise(driver::RawWords{raw.x, raw.y}, direction);
  return RawPoint{n.x, n.y};
}

int map_axis(int raw, int at_start, int at_middle, int at_end, int extent) {
  return driver::map_axis(raw, at_start, at_middle, at_end, extent);
}

PointerPosition raw_to_pointer(RawPoint raw, uint8_t direction, const driver::CalibrationRecord& r,
                               driver::PointerExtent extent) {
  const driver::Position p =
      driver::raw_to_pointer(driver::RawWords{raw.x, raw.y}, direction, r, extent.width, extent.height);
  return PointerPosition{p.x, p.y};
}

}  // namespace host::touch
