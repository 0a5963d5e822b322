// Text attributes of the control panel's screens, written as the program's
// own notation "foreground/background": indexes 0-15 into the panel's
// palette.
#pragma once

#include <cstdint>

namespace panel {

constexpr uint8_t attr(int foreground, int background) {
  return static_cast<uint8_t>(((background & 0x0F) << 4) | (foreground & 0x0F));
}

}  // namespace panel
