/*
 * Gathers single kernel events into stored contact and position, and hands them out as one report
 * when a SYN_REPORT follows a change. After SYN_DROPPED, input is skipped up to and including the
 * next SYN_REPORT.
 */
#include "host/touch/touch_events.h"

#include <linux/input.h>

namespace host::touch {

void TouchEventDecoder::position(bool horizontal, int32_t value) {
  const AxisRange& range = horizontal ? axes_.x : axes_.y;
  // An outlying value is counted but still stored, unclamped.
  if (!range.contains(value)) ++out_of_range_;
  (horizontal ? x_ : y_) = value;
  changed_ = true;
}

std::optional<PanelReport> TouchEventDecoder::take(uint16_t type, uint16_t code, int32_t value) {
  if (type == EV_SYN) {
    if (code == SYN_DROPPED) {
      dropped_ = true;
      return std::nullopt;
    }
    if (code != SYN_REPORT) return std::nullopt;
    if (dropped_) {
      // The events between a drop and the next report are incomplete;
      // the next whole report puts things right.
      dropped_ = false;
      // Values stored before the drop stay, but go unreported until a later event sets changed_.
      changed_ = false;
      return std::nullopt;
    }
    if (!changed_) return std::nullopt;
    changed_ = false;
    return PanelReport{contact_, axis_fraction(x_, axes_.x), axis_fraction(y_, axes_.y)};
  }
  if (dropped_) return std::nullopt;
  if (type == EV_KEY && code == BTN_TOUCH) {
    contact_ = value != 0;
    changed_ = true;
  } else if (type == EV_ABS && !axes_.multitouch && (code == ABS_X || code == ABS_Y)) {
    position(code == ABS_X, value);
  } else if (type == EV_ABS && axes_.multitouch) {
    // The slot holds across reports: after slot 1, positions are skipped until slot 0 is selected.
    if (code == ABS_MT_SLOT) slot_ = value;
    else if (slot_ == 0 && (code == ABS_MT_POSITION_X || code == ABS_MT_POSITION_Y))
      position(code == ABS_MT_POSITION_X, value);
  }
  return std::nullopt;
}

}  // namespace host::touch
