// The glass of the simulated touch panel: a touch at a position of the
// screen (fractions 0..1, the panel covering the whole screen) becomes the
// raw converter words the controller would report for the panel's mounting.
#pragma once

#include <cstdint>
#include <optional>

#include "driver/raw_to_pointer.h"
#include "host/touch/panel_options.h"

namespace host::touch {

class TouchPanel {
 public:
  explicit TouchPanel(const PanelOptions& options);

  // The raw words for a touch at (fx, fy); nothing from a dead panel. Each
  // call is one report of the controller and draws fresh jitter when the
  // panel is noisy, so a finger held still reads steadily between reports.
  std::optional<driver::RawWords> touch(double fx, double fy);

  const PanelOptions& options() const { return options_; }

 private:
  int to_raw(double fraction) const;
  int jitter();

  PanelOptions options_;
  uint64_t random_state_;
};

}  // namespace host::touch
