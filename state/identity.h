// Who the control panel is and which driver it serves.
#pragma once

#include <cstddef>
#include <string_view>

#include "driver/identity.h"

namespace panel {

inline constexpr std::string_view kDefaultOemName = driver::kDefaultOemName;  // start value of P_OEM_NAME
inline constexpr std::string_view P_OEM_IDNO = driver::kIdLetters;  // the driver must answer with these letters
inline constexpr std::string_view P_OEM_FILE = driver::kOemNameFile;  // optional file with another OEM name
inline constexpr std::string_view kProductTitle = "DOS Glidex Control Panel";  // start value of P_SYSTEM
inline constexpr std::string_view P_VERSION = driver::kVersion;

inline constexpr std::size_t kOemNameBytes = driver::kOemNameBytes;

// Full range of the raw converter readings, for the calibration.
inline constexpr int P_ADCIN_MI = 0;
inline constexpr int P_ADCIN_MA = 1023;
inline constexpr int P_ADCIN_PD = 512;

}  // namespace panel
