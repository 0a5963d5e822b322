// The control panel's own 16 text colours, 6-bit red, green, blue for each
// attribute colour 0-15.
#pragma once

#include <array>
#include <cstdint>

namespace panel {

inline constexpr std::array<uint8_t, 48> P_DAC16_DA{
    0,  0,  0,   // 0
    21, 21, 63,  // 1
    10, 30, 10,  // 2
    0,  40, 40,  // 3
    63, 0,  0,   // 4
    0,  12, 12,  // 5
    40, 40, 40,  // 6
    63, 63, 63,  // 7
    21, 21, 21,  // 8
    0,  0,  21,  // 9
    0,  63, 0,   // 10
    0,  63, 63,  // 11
    63, 0,  0,   // 12
    63, 43, 0,   // 13
    63, 63, 0,   // 14
    63, 63, 63,  // 15
};

}  // namespace panel
