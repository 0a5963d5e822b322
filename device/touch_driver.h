// The resident touch driver's extension functions on INT 33h. Each routine
// is one exchange with the driver; buffers belong to the caller and are
// overwritten from their first byte. Numbers go to the driver as their low
// 16 bits.
#pragma once

#include <cstdint>
#include <span>

#include "pc/machine.h"

inline constexpr uint16_t kIdentityBytes = 8;   // AX, BX, CX, DX of function 8000h
inline constexpr uint16_t kRawSampleBytes = 6;  // raw Y, raw X, status word

namespace device {

// Identity block: AX, BX, CX, DX as the driver answers, little-endian words.
void QM4471_INF(pc::Machine& m, std::span<uint8_t> buffer);
// Copies as many bytes of the driver's setting block as `buffer` holds.
// 0 on success; otherwise the driver's answer, and the buffer is untouched.
int16_t QM4471_INI(pc::Machine& m, std::span<uint8_t> buffer);
// One setting command; the driver's answer (AX).
int16_t QM4471_SET(pc::Machine& m, int code, int value1, int value2, int value3, int value4);
// Raw sample: raw Y, raw X, status word, little-endian words.
void QM4471_RAW(pc::Machine& m, std::span<uint8_t> buffer);

}  // namespace device

// What the status word of a raw sample says.
enum class TouchState { kUntouched, kTouched, kInvalid };

// The whole part of status / 8, truncated toward zero: 1 touched, 0 not
// touched, anything else neither (bits 0-2 are ignored, bits 4-15 must be clear).
constexpr TouchState touch_state(int16_t status) {
  switch (status / 8) {
    case 0: return TouchState::kUntouched;
    case 1: return TouchState::kTouched;
    default: return TouchState::kInvalid;
  }
}
