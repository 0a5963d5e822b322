// Decodes the kernel's input events of a touch device into the panel's
// reports: the contact (BTN_TOUCH) and the position, taken as a whole at
// each SYN_REPORT as the kernel means them. A single-touch device reports
// ABS_X/ABS_Y; a multitouch one is followed on its first slot only
// (ABS_MT_SLOT 0, ABS_MT_POSITION_X/Y), which is the first finger down.
// The live device and a recording both feed this, so a recording tests the
// decoding the device uses.
#pragma once

#include <cstdint>
#include <optional>

#include "host/touch/touch_axes.h"

namespace host::touch {

// One report of the panel: whether a finger is on the glass, and where, as
// fractions of the device's axes.
struct PanelReport {
  bool contact = false;
  double fx = 0, fy = 0;
};

class TouchEventDecoder {
 public:
  explicit TouchEventDecoder(const TouchAxes& axes) : axes_(axes) {}

  // One event; at a SYN_REPORT that changed something, the report it completes.
  std::optional<PanelReport> take(uint16_t type, uint16_t code, int32_t value);

  // Position values outside the device's axis range seen so far.
  uint64_t out_of_range() const { return out_of_range_; }
  const TouchAxes& axes() const { return axes_; }

 private:
  void position(bool horizontal, int32_t value);

  TouchAxes axes_;
  int x_ = 0, y_ = 0;
  bool contact_ = false;
  bool changed_ = false;
  int slot_ = 0;  // the multitouch slot the next values belong to
  bool dropped_ = false;  // SYN_DROPPED: ignore until the next SYN_REPORT
  uint64_t out_of_range_ = 0;
};

}  // namespace host::touch
