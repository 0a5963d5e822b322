// The extension registers reached through the sequencer's ports, as the
// video and VESA BIOS program them.
#pragma once

#include <cstdint>

#include "host/pc/video/vga.h"

namespace host::svga {

// Like any BIOS code, these leave the sequencer's index register at the
// register they used.
inline void write(Vga& vga, uint8_t index, uint8_t value) {
  vga.out8(0x3C4, index);
  vga.out8(0x3C5, value);
}

inline uint8_t read(Vga& vga, uint8_t index) {
  vga.out8(0x3C4, index);
  return vga.in8(0x3C5);
}

inline void write16(Vga& vga, uint8_t low_index, uint16_t value) {
  write(vga, low_index, static_cast<uint8_t>(value));
  write(vga, static_cast<uint8_t>(low_index + 1), static_cast<uint8_t>(value >> 8));
}

inline uint16_t read16(Vga& vga, uint8_t low_index) {
  return static_cast<uint16_t>(read(vga, low_index) | read(vga, static_cast<uint8_t>(low_index + 1)) << 8);
}

// Window 0 is A, 1 is B; the start in KB of video memory.
inline uint8_t window_register(int window) {
  return window == 0 ? VgaExtensions::kWindowALow : VgaExtensions::kWindowBLow;
}
inline void set_window_kb(Vga& vga, int window, uint16_t kb) { write16(vga, window_register(window), kb); }
inline uint16_t window_kb(Vga& vga, int window) { return read16(vga, window_register(window)); }

}  // namespace host::svga
