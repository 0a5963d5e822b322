/*
 * Polls the touch driver in one loop with two phases: first it waits for a steady touch, then for
 * the panel to be released. The slot of target n in the raw points doubles as the memory of the
 * last reading, so it changes while the finger still moves. Esc is looked for at the end of each
 * pass that does not end with the release.
 */
#include "calibration/point_reader.h"

#include <array>

#include "console/key_input.h"
#include "device/byte_words.h"
#include "device/tones.h"
#include "device/touch_driver.h"

namespace calibration {

// The lists are indexed by n itself, not n - 1; a number outside 1-8 returns false before anything
// is read or stored.
bool read_point(pc::Machine& m, RawPoints& points, int n, LiftMessage lift) {
  if (n < 1 || n > 8) return false;
  const auto at = static_cast<std::size_t>(n);
  std::array<uint8_t, kRawSampleBytes> sample{};
  bool taken = false;
  bool waiting_for_lift = false;
  int count = kStableCount;
  for (;;) {
    device::QM4471_RAW(m, sample);
    const int32_t y = word_at(sample, 0);
    const int32_t x = word_at(sample, 2);
    const TouchState s = touch_state(word_at(sample, 4));
    if (!waiting_for_lift) {
      if (s == TouchState::kTouched) {
        // A differing reading is stored and restarts the count, so the reading that fills the slot
        // is not one of the 1024.
        if (x != points.A_CALIB_XX[at] || y != points.A_CALIB_YY[at]) {
          points.A_CALIB_XX[at] = x;
          points.A_CALIB_YY[at] = y;
          count = kStableCount;
        } else if (--count == 0) {
          waiting_for_lift = true;
          device::BEEP_POINT(m);
          if (lift.show != nullptr) lift.show(lift.screen);
          taken = true;
        }
      } else {
        // Losing the touch restarts the count but keeps the stored reading.
        count = kStableCount;
      }
    } else if (s == TouchState::kUntouched) {
      break;
    }
    if (console::key_now(m) == console::key::kEsc) {
      device::BEEP_BREAK(m);
      // Esc while waiting for the lift turns a taken point back into false, though its reading
      // stays in the lists.
      taken = false;
      break;
    }
  }
  return taken;
}

}  // namespace calibration
