// Function 8005h of the touch driver: one setting command changes the block
// at once; the driver reads its settings from there, so the change is in
// force from the next call on.
#pragma once

#include <cstdint>

#include "driver/block_layout.h"

namespace driver {

// Answers in AX.
inline constexpr uint16_t kCommandDone = 0;
inline constexpr uint16_t kCommandUnknown = 1;  // no such command code
inline constexpr uint16_t kCommandRefused = 2;  // a value outside its setting's range: nothing changed

// BX code; DX, CX, SI, DI values 1-4.
struct SettingCommand {
  uint16_t code = 0;
  uint16_t value1 = 0, value2 = 0, value3 = 0, value4 = 0;
};

// Codes: 1 virtual button, 2 feedback sound, 3 sensitivity, 4 cursor support,
// 5 speeds (value1 high byte horizontal, low byte vertical), 6 acceleration,
// 7 and 9 calibration record in force, 10 panel direction, 11 X values and
// 12 Y values (value1..3) of the record in force, 13 calibration mode.
// Value 4 is not used by any code.
uint16_t apply_setting_command(Block block, const SettingCommand& command);

}  // namespace driver
