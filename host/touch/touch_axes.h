// The axes of a touch device as the kernel describes them (EV_ABS minimum
// and maximum), and where a reported value lies on them: a fraction from 0
// at the minimum to 1 at the maximum. The panel then turns the fraction into
// the converter's words (touch_panel.h), so whatever the device's own range,
// the driver sees the raw words its settings were made for.
#pragma once

#include <cstdint>
#include <string>

namespace host::touch {

struct AxisRange {
  int min = 0, max = 0;
  bool contains(int value) const { return value >= min && value <= max; }
};

struct TouchAxes {
  AxisRange x, y;
  // Positions come from the first multitouch slot (ABS_MT_POSITION_X/Y)
  // because the device has no single-touch ABS_X/ABS_Y.
  bool multitouch = false;
};

// The fraction of the axis at `value`, held within 0..1: a value outside
// the range (which a badly described device can send) lands on its edge.
double axis_fraction(int value, AxisRange range);

// "X 0-4095, Y 200-3900" (with " (multitouch slot 0)" for a multitouch device).
std::string axes_text(const TouchAxes& axes);

}  // namespace host::touch
