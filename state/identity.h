// Who the control panel is and which driver it serves.
#pragma once

#include <cstddef>
#include <string_view>

namespace panel {

inline constexpr std::string_view kDefaultOemName = "TouchScreen";  // start value of P_OEM_NAME
inline constexpr std::string_view P_OEM_IDNO = "QM";            // the driver must answer with these letters
inline constexpr std::string_view P_OEM_FILE = "QMDOSINF.OEM";  // optional file with another OEM name
inline constexpr std::string_view kProductTitle = "DOS Glidex Control Panel";  // start value of P_SYSTEM
inline constexpr std::string_view P_VERSION = "Version 7.2.PS2";

// The OEM name file gives at most this many bytes of its first line.
inline constexpr std::size_t kOemNameBytes = 30;

// Full range of the raw converter readings, for the calibration.
inline constexpr int P_ADCIN_MI = 0;
inline constexpr int P_ADCIN_MA = 1023;
inline constexpr int P_ADCIN_PD = 512;

}  // namespace panel
