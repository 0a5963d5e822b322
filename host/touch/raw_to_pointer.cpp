#include "host/touch/raw_to_pointer.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace host::touch {
namespace {

// Linear from (from_raw -> from_pos) to (to_raw -> to_pos), rounded to the
// nearest position. The caller keeps segments of no raw width away.
int64_t interpolate(int64_t raw, int64_t from_raw, int64_t to_raw, int64_t from_pos, int64_t to_pos) {
  const int64_t span = to_raw - from_raw;
  const double t = static_cast<double>(raw - from_raw) / static_cast<double>(span);
  return from_pos + std::llround(t * static_cast<double>(to_pos - from_pos));
}

}  // namespace

RawPoint normalise(RawPoint raw, uint8_t direction) {
  if (direction & 4) std::swap(raw.x, raw.y);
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
  int64_t pos = 0;
  if (first_half) {
    // A first half of no raw width has every value of its side at the edge.
    pos = at_start == at_middle ? 0 : interpolate(raw, at_start, at_middle, 0, middle);
  } else {
    pos = at_middle == at_end ? extent : interpolate(raw, at_middle, at_end, middle, extent);
  }
  return static_cast<int>(std::clamp<int64_t>(pos, 0, extent - 1));
}

PointerPosition raw_to_pointer(RawPoint raw, uint8_t direction, const driver::CalibrationRecord& r, PointerExtent extent) {
  const RawPoint n = normalise(raw, direction);
  return PointerPosition{map_axis(n.x, r.x1, r.x2, r.x3, extent.width), map_axis(n.y, r.y1, r.y2, r.y3, extent.height)};
}

}  // namespace host::touch
