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
      const int row = record_in_force(block);
      CalibrationRecord record = read_record(block, row);
      const auto v1 = static_cast<int16_t>(c.value1), v2 = static_cast<int16_t>(c.value2),
                 v3 = static_cast<int16_t>(c.value3);
      if (c.code == 11) {
        record.x1 = v1, record.x2 = v2, record.x3 = v3;
      } else {
        record.y1 = v1, record.y2 = v2, record.y3 = v3;
      }
      write_record(block, row, record);
      return kCommandDone;
    }
    case 13: return set_byte(block, kCalibrationMode, c.value1);
    default: return kCommandUnknown;
  }
}

}  // namespace driver
