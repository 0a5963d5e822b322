// What a touch device says about itself, from the kernel (libevdev) or from
// the description at the head of a recording (libevemu), and whether the
// panel can use it: absolute X/Y axes (or the first multitouch slot's) and
// the touch key for contact.
#pragma once

#include <optional>
#include <string>

#include "host/touch/touch_axes.h"

namespace host::touch {

struct DeviceFacts {
  std::string name;
  bool touch_key = false;          // BTN_TOUCH
  std::optional<TouchAxes> axes;   // nothing without absolute X and Y
};

// The facts from what a device reports of itself: absolute X and Y when it
// has both, else the first multitouch slot's position axes.
struct ReportedAxes {
  std::optional<AxisRange> x, y, mt_x, mt_y;
};
DeviceFacts device_facts(const char* name, bool touch_key, const ReportedAxes& axes);

// Why the panel cannot use the device; empty when it can.
std::string unusable_reason(const DeviceFacts& facts);

}  // namespace host::touch
