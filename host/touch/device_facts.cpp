#include "host/touch/device_facts.h"

namespace host::touch {

std::string unusable_reason(const DeviceFacts& facts) {
  if (!facts.axes) return "it has no absolute X and Y axes";
  if (facts.axes->x.max <= facts.axes->x.min || facts.axes->y.max <= facts.axes->y.min)
    return "its axis range is empty (" + axes_text(*facts.axes) + ")";
  if (!facts.touch_key) return "it has no touch key (BTN_TOUCH)";
  return {};
}

}  // namespace host::touch
