// The cells under the dialog window that is open (and its shadow), saved by
// OPEN_HOME and put back by CLOSE_HOME.
#pragma once

#include <array>
#include <cstdint>

namespace panel {

struct ScreenSave {
  int16_t P_SS_R1 = 0, P_SS_C1 = 0, P_SS_R2 = 29, P_SS_C2 = 79;
  std::array<uint8_t, 4000> P_SS_DATA{};
};

}  // namespace panel
