// The pointer as the last poll found it, and the button state the lamps of
// the status bar show: the one part of the variables every input loop and
// the calibration screens' messages share.
#pragma once

#include <array>
#include <cstdint>

namespace panel {

struct PointerState {
  std::array<uint8_t, 6> P_PAD_STAT{};  // the status call's Y, X and buttons
  int16_t P_PAD_XX = 0, P_PAD_YY = 0, P_PAD_BB = 0, P_PAD_RR = 0, P_PAD_CC = 0;
  int16_t P_PAD_KK = -1;  // button state the lamps show; -1: not drawn yet
};

}  // namespace panel
