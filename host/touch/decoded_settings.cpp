/*
 * Turns a raw setting block into plain values in one pass; nothing is kept between calls, so a
 * changed block has to be decoded again.
 */
#include "host/touch/decoded_settings.h"

namespace host::touch {

DecodedSettings decode_settings(driver::ConstBlock block) {
  DecodedSettings s;
  s.row_in_force = driver::record_in_force(block);
  s.record = driver::read_record(block, s.row_in_force);
  // Only the low three bits count: a byte of 0Dh gives 5.
  s.direction = static_cast<uint8_t>(block[driver::kPanelDirection] & 7);
  s.virtual_button = block[driver::kVirtualButton];
  s.feedback = block[driver::kFeedback];
  s.cursor_shown = block[driver::kCursorSupport] != driver::kUndisplayCursor;
  s.motion = PointerMotion::Setting{driver::setting_in_force(block, driver::kHorizontalSpeed),
                                    driver::setting_in_force(block, driver::kVerticalSpeed),
                                    driver::setting_in_force(block, driver::kAcceleration)};
  return s;
}

}  // namespace host::touch
