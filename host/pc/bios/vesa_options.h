// What a run can choose about the VESA BIOS: its version, the windows it
// offers and their granularity, the window function, the modes it lists and
// the ones it refuses to set.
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

// A window positioning that goes wrong, as on some cards: for tests only,
// never chosen on the command line. It hits the window function and
// AX=4F05h alike, which do the same work on this card.
enum class WindowFault : uint8_t {
  NoFault,
  Refuses,     // every move fails (014Fh) and leaves the window where it was
  PastMemory,  // every move "succeeds" but puts the window past the end of video memory
};

struct VesaOptions {
  uint16_t version = 0x0200;     // 0102h or 0200h
  uint16_t granularity_kb = 64;  // a power of two from 1 to 64 (others count as 64)
  VesaWindows windows = VesaWindows::A;
  bool window_function = true;   // false: WinFuncPtr 0000h:0000h
  std::vector<uint16_t> modes;   // the VESA modes offered; empty: all of 100h-11Bh
  // Modes the card lists and describes but will not set: the mode
  // information says unsupported, AX=4F02h answers 024Fh. Standard mode
  // numbers count too (AX=4F02h only; AH=00h still sets them).
  std::vector<uint16_t> refused;
  WindowFault window_fault = WindowFault::NoFault;
};

}  // namespace host
