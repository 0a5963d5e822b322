// The status bar's button lamps: where they stand and which lamps light for
// each button state (bit 0 left, bit 1 right, bit 2 middle; the lamps show
// left, middle, right from left to right).
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace panel {

inline constexpr std::string_view P_BSTAT_TI = "BUTTONS:";
inline constexpr std::string_view P_BSTAT_ST = "\xDE\xDD";  // characters 222, 221: one lamp
inline constexpr int P_BSTAT_RO = 24;
inline constexpr int P_BSTAT_CO = 65;
inline constexpr int P_BSTAT_C1 = 73;
inline constexpr int P_BSTAT_C2 = 75;
inline constexpr int P_BSTAT_C3 = 77;

inline constexpr std::array<std::array<bool, 3>, 8> A_BSTAT_CO{{
    {false, false, false},
    {true, false, false},
    {false, false, true},
    {true, false, true},
    {false, true, false},
    {true, true, false},
    {false, true, true},
    {true, true, true},
}};

}  // namespace panel
