// Press and release counters of mouse functions 5 and 6: per button, how
// many times it went down or up since the last ask, and where it last did.
#pragma once

#include <array>
#include <cstdint>

#include "driver/raw_to_pointer.h"

namespace host::touch {

class ButtonCounters {
 public:
  static constexpr int kButtons = 3;

  struct Count {
    uint16_t times = 0;
    driver::Position at{};
  };

  void pressed(int button, driver::Position at) { note(presses_, button, at); }
  void released(int button, driver::Position at) { note(releases_, button, at); }

  // The count so far, which starts over; a button number outside 0..2 has none.
  Count take_presses(uint16_t button) { return take(presses_, button); }
  Count take_releases(uint16_t button) { return take(releases_, button); }

  void clear() { *this = ButtonCounters{}; }

 private:
  using Counts = std::array<Count, kButtons>;
  static void note(Counts& counts, int button, driver::Position at) {
    Count& c = counts[static_cast<size_t>(button)];
    if (c.times != UINT16_MAX) ++c.times;
    c.at = at;
  }
  static Count take(Counts& counts, uint16_t button) {
    if (button >= kButtons) return Count{};
    const Count c = counts[button];
    counts[button].times = 0;
    return c;
  }
  Counts presses_{};
  Counts releases_{};
};

}  // namespace host::touch
