// The interrupts the programs call, by the service that answers them.
#pragma once

#include <cstdint>

namespace pc {

inline constexpr uint8_t kVideo = 0x10;     // the video BIOS (and the VESA BIOS under AH=4Fh)
inline constexpr uint8_t kKeyboard = 0x16;  // the keyboard BIOS
inline constexpr uint8_t kClock = 0x1A;     // the BIOS clock
inline constexpr uint8_t kDos = 0x21;       // DOS
inline constexpr uint8_t kMouse = 0x33;     // the mouse driver and the touch driver's extension functions

}  // namespace pc
