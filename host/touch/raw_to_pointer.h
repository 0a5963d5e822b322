// From raw converter words to a pointer position, in the host's types: the
// conversion itself is the driver contract's (driver/raw_to_pointer.h), one
// code for the simulated driver and the resident test driver.
#pragma once

#include <cstdint>

#include "driver/block_layout.h"
#include "driver/pointer_extent.h"
#include "driver/raw_to_pointer.h"
#include "host/touch/raw_point.h"

namespace host::touch {

// Direction bits: 4 exchange the words first, then 1 mirror X as 1023 - x,
// 2 mirror Y as 1023 - y.
RawPoint normalise(RawPoint raw, uint8_t direction);

// `at_start`, `at_middle` and `at_end` are the raw values at position 0, at
// extent / 2 and at extent; either order of values works. The result is
// clamped to 0..extent - 1. A record with two equal values is taken as far
// as it goes and never divides by zero.
int map_axis(int raw, int at_start, int at_middle, int at_end, int extent);

struct PointerPosition {
  int x = 0, y = 0;
  friend bool operator==(const PointerPosition&, const PointerPosition&) = default;
};

PointerPosition raw_to_pointer(RawPoint raw, uint8_t direction, const driver::CalibrationRecord& record,
                               driver::PointerExtent extent);

}  // namespace host::touch
