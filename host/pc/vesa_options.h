// What a run can choose about the VESA BIOS: its version, the windows it
// offers and their granularity, the window function, the modes it lists.
#pragma once

#include <cstdint>
#include <vector>

namespace host {

// The windows at A000h into video memory and how the mode information
// block describes them (WinAAttributes, WinBAttributes).
enum class VesaWindows : uint8_t {
  A,            // window A reads and writes (07h); no window B
  B,            // window B reads and writes (07h); no window A
  ReadAWriteB,  // window A only reads (03h), window B only writes (05h)
};

struct VesaOptions {
  uint16_t version = 0x0200;     // 0102h or 0200h
  uint16_t granularity_kb = 64;  // a power of two from 1 to 64 (others count as 64)
  VesaWindows windows = VesaWindows::A;
  bool window_function = true;   // false: WinFuncPtr 0000h:0000h
  std::vector<uint16_t> modes;   // the VESA modes offered; empty: all of 100h-11Bh
};

}  // namespace host
