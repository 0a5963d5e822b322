#include "driver/setting_commands.h"

namespace driver {
namespace {

// A command that sets one byte: the whole 16-bit value must lie in the
// byte's range, so a stray high byte is refused rather than cut off.
uint16_t set_byte(Block block, SettingByte offset, uint16_t value) {
  if (!setting_valid(offset, value)) return kCommandRefused;
  block[offset] = static_cast<uint8_t>(value);
  return kCommandDone;
}

}  // namespace

uint16_t apply_setting_command(Block block, const SettingCommand& c) {
  switch (c.code) {
    case 1: return set_byte(block, kVirtualButton, c.value1);
    case 2: return set_byte(block, kFeedback, c.value1);
    case 3: return set_byte(block, kSensitivity, c.value1);
    case 4: return set_byte(block, kCursorSupport, c.value1);
    case 5: {
      const uint8_t horizontal = static_cast<uint8_t>(c.value1 >> 8);
      const uint8_t vertical = static_cast<uint8_t>(c.value1);
      if (!setting_valid(kHorizontalSpeed, horizontal) || !setting_valid(kVerticalSpeed, vertical)) {
        return kCommandRefused;
      }
      block[kHorizontalSpeed] = horizontal;
      block[kVerticalSpeed] = vertical;
      return kCommandDone;
    }
    case 6: return set_byte(block, kAcceleration, c.value1);
    case 7:
    case 9: return set_byte(block, kRecordInForce, c.value1);
    case 10: return set_byte(block, kPanelDirection, c.value1);
    case 11:
    case 12: {
      // In place: X values at offsets 0, 4 and 8 of the record, Y values at 2, 6 and 10.
      uint8_t* at = block.data() + record_offset(record_in_force(block)) + (c.code == 11 ? 0 : 2);
      write_word(at, static_cast<int16_t>(c.value1));
      write_word(at + 4, static_cast<int16_t>(c.value2));
      write_word(at + 8, static_cast<int16_t>(c.value3));
      return kCommandDone;
    }
    case 13: return set_byte(block, kCalibrationMode, c.value1);
    default: return kCommandUnknown;
  }
}

}  // namespace driver
