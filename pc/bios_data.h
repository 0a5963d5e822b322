// The BIOS data area fields the programs read, where the BIOS keeps them.
// (The emulated PC names them once more on its side, on purpose: it is
// checked against these programs, not built from them.)
#pragma once

#include "pc/machine.h"

namespace pc::bda {

inline constexpr FarPtr kKeyHead{0x40, 0x1A};     // word: next keystroke in the type-ahead buffer
inline constexpr FarPtr kKeyTail{0x40, 0x1C};     // word: where the next keystroke goes
inline constexpr FarPtr kVideoMode{0x40, 0x49};   // byte
inline constexpr FarPtr kColumns{0x40, 0x4A};     // word
inline constexpr FarPtr kPageStart{0x40, 0x4E};   // word: offset of the page on show
inline constexpr FarPtr kCrtcPort{0x40, 0x63};    // word: 3D4h for colour adapters, 3B4h for monochrome
inline constexpr FarPtr kTicks{0x40, 0x6C};       // dword: timer ticks since midnight
inline constexpr FarPtr kLastRow{0x40, 0x84};     // byte: rows - 1 (EGA and later)

}  // namespace pc::bda
