// The settings the simulated driver acts on, decoded from its setting block
// as the driver reads them: a spoilt byte counts as its default where the
// driver takes one (block_layout.h), and the mode bytes stay as written for
// the parts that decide about unknown values themselves (the virtual
// button, the feedback sound, the cursor support).
#pragma once

#include <cstdint>

#include "driver/block_layout.h"
#include "host/touch/pointer_motion.h"

namespace host::touch {

struct DecodedSettings {
  int row_in_force = 0;  // 0: a plain mouse, which has no records
  driver::CalibrationRecord record{};
  uint8_t direction = 0;  // the panel direction's three bits
  uint8_t virtual_button = driver::kStreamMode;
  uint8_t feedback = driver::kSilence;
  bool cursor_shown = true;  // false under "undisplay cursor"
  PointerMotion::Setting motion = PointerMotion::kPlainMouse;
};

DecodedSettings decode_settings(driver::ConstBlock block);

}  // namespace host::touch
