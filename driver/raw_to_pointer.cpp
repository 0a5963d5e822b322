#include "driver/raw_to_pointer.h"

namespace driver {
namespace {

// from_pos + (raw - from_raw) * (to_pos - from_pos) / (to_raw - from_raw),
// rounded to the nearest whole number, halves away from from_pos. The
// caller keeps segments of no raw width away.
int32_t interpolate(int32_t raw, int32_t from_raw, int32_t to_raw, int32_t from_pos, int32_t to_pos) {
  int32_t num = (raw - from_raw) * (to_pos - from_pos);
  int32_t den = to_raw - from_raw;
  const bool negative = (num < 0) != (den < 0);
  if (num < 0) num = -num;
  if (den < 0) den = -den;
  const int32_t step = (2 * num + den) / (2 * den);
  return from_pos + (negative ? -step : step);
}

}  // namespace

RawWords normalise(RawWords raw, uint8_t direction) {
  if (direction & 4) {
    const int x = raw.x;
    raw.x = raw.y;
    raw.y = x;
  }
  if (direction & 1) raw.x = kRawMax - raw.x;
  if (direction & 2) raw.y = kRawMax - raw.y;
  return raw;
}

int map_axis(int raw, int at_start, int at_middle, int at_end, int extent) {
  if (extent <= 0) return 0;
  const int middle = extent / 2;
  // Which side of the middle the raw value lies on, in the record's own
  // direction: values may rise or fall from start to end.
  const bool rising = at_end != at_start ? at_end > at_start : at_middle >= at_start;
  const bool first_half = rising ? raw <= at_middle : raw >= at_middle;
  int32_t pos = 0;
  if (first_half) {
    // A first half of no raw width has every value of its side at the edge.
    pos = at_start == at_middle ? 0 : interpolate(raw, at_start, at_middle, 0, middle);
  } else {
    pos = at_middle == at_end ? extent : interpolate(raw, at_middle, at_end, middle, extent);
  }
  if (pos < 0) return 0;
  if (pos > extent - 1) return extent - 1;
  return static_cast<int>(pos);
}

Position raw_to_pointer(RawWords raw, uint8_t direction, const CalibrationRecord& r, int width, int height) {
  const RawWords n = normalise(raw, direction);
  return Position{map_axis(n.x, r.x1, r.x2, r.x3, width), map_axis(n.y, r.y1, r.y2, r.y3, height)};
}

}  // namespace driver
