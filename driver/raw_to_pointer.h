// From raw converter words to a pointer position, as the touch driver
// computes it: the panel direction code brings the words into the screen's
// orientation, then the calibration record maps each axis piecewise
// linearly (edge, middle, edge). Whole-number arithmetic, rounded to the
// nearest position (halves away from the start), so that the simulated
// driver and the resident test driver put a touch on the same position.
#pragma once

#include <cstdint>

#include "driver/block_layout.h"

namespace driver {

inline constexpr int kRawMax = 1023;  // converter's top value, the mirror of 0

struct RawWords {
  int x = 0;  // the word reported as raw X
  int y = 0;  // the word reported as raw Y
  friend constexpr bool operator==(const RawWords&, const RawWords&) = default;
};

// Direction bits: 4 exchange the words first, then 1 mirror X as 1023 - x,
// 2 mirror Y as 1023 - y.
RawWords normalise(RawWords raw, uint8_t direction);

// `at_start`, `at_middle` and `at_end` are the raw values at position 0, at
// extent / 2 and at extent; either order of values works. The result is
// clamped to 0..extent - 1. A record with two equal values is taken as far
// as it goes and never divides by zero. Raw values and record values are
// 16-bit numbers, extents at most a few thousand: 32 bits hold every product.
int map_axis(int raw, int at_start, int at_middle, int at_end, int extent);

struct Position {
  int x = 0, y = 0;
  friend constexpr bool operator==(const Position&, const Position&) = default;
};

Position raw_to_pointer(RawWords raw, uint8_t direction, const CalibrationRecord& record, int width, int height);

}  // namespace driver
