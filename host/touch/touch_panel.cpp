#include "host/touch/touch_panel.h"

#include <algorithm>
#include <cmath>

namespace host::touch {

TouchPanel::TouchPanel(const PanelOptions& options) : options_(options), random_state_(options.seed) {}

int TouchPanel::to_raw(double fraction) const {
  if (!(fraction >= 0.0)) fraction = 0.0;  // also catches NaN
  if (fraction > 1.0) fraction = 1.0;
  const double span = options_.range_hi - options_.range_lo;
  return options_.range_lo + static_cast<int>(std::lround(fraction * span));
}

// A fixed 64-bit linear congruential sequence: the same seed gives the same
// jitter, so headless runs repeat exactly.
int TouchPanel::jitter() {
  if (options_.noise == 0) return 0;
  random_state_ = random_state_ * 6364136223846793005ULL + 1442695040888963407ULL;
  const auto draw = static_cast<uint32_t>(random_state_ >> 33);
  const auto choices = static_cast<uint32_t>(2 * options_.noise + 1);
  return static_cast<int>(draw % choices) - options_.noise;
}

std::optional<driver::RawWords> TouchPanel::touch(double fx, double fy) {
  if (options_.dead) return std::nullopt;
  const int lo = options_.range_lo, hi = options_.range_hi;
  int horizontal = to_raw(fx);
  int vertical = to_raw(fy);
  // Mirroring is in the screen's orientation; the exchange comes last, as the
  // wires of a panel mounted turned by a quarter would do it.
  if (options_.mirror_x) horizontal = lo + hi - horizontal;
  if (options_.mirror_y) vertical = lo + hi - vertical;
  driver::RawWords raw = options_.swap ? driver::RawWords{vertical, horizontal} : driver::RawWords{horizontal, vertical};
  raw.x = std::clamp(raw.x + jitter(), lo, hi);
  raw.y = std::clamp(raw.y + jitter(), lo, hi);
  return raw;
}

}  // namespace host::touch
