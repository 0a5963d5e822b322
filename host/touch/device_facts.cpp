/*
 * Boils a device's own report down to one axis pair and a touch key, then tells whether a panel
 * can work with that.
 */
#include "host/touch/device_facts.h"

namespace host::touch {

DeviceFacts device_facts(const char* name, bool touch_key, const ReportedAxes& axes) {
  DeviceFacts facts;
  facts.name = name ? name : "";
  facts.touch_key = touch_key;
  // The pair comes from one family, never mixed: x with mt_x and mt_y but no y gives the
  // multitouch pair.
  if (axes.x && axes.y)
    facts.axes = TouchAxes{*axes.x, *axes.y, false};
  else if (axes.mt_x && axes.mt_y)
    facts.axes = TouchAxes{*axes.mt_x, *axes.mt_y, true};
  return facts;
}

std::string unusable_reason(const DeviceFacts& facts) {
  if (!facts.axes) return "it has no absolute X and Y axes";
  if (facts.axes->x.max <= facts.axes->x.min || facts.axes->y.max <= facts.axes->y.min)
    return "its axis range is empty (" + axes_text(*facts.axes) + ")";
  if (!facts.touch_key) return "it has no touch key (BTN_TOUCH)";
  return {};
}

}  // namespace host::touch
