/*
 * Scales raw axis values to fractions and words the axis ranges as text, keeping no state.
 */
#include "host/touch/touch_axes.h"

namespace host::touch {

double axis_fraction(int value, AxisRange range) {
  // An empty or reversed range gives 0 even for values above it, which would otherwise give 1.
  if (range.max <= range.min) return 0.0;
  if (value <= range.min) return 0.0;
  if (value >= range.max) return 1.0;
  // On an axis of 200-3900, 2050 gives 1850 / 3700 = 0.5.
  return static_cast<double>(value - range.min) / static_cast<double>(range.max - range.min);
}

std::string axes_text(const TouchAxes& axes) {
  std::string text = "X " + std::to_string(axes.x.min) + "-" + std::to_string(axes.x.max) + ", Y " +
                     std::to_string(axes.y.min) + "-" + std::to_string(axes.y.max);
  if (axes.multitouch) text += " (multitouch slot 0)";
  return text;
}

}  // namespace host::touch
