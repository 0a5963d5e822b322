// The video state record: what the drawing routines know of the mode that was
// set last. Every field is zero until the first successful mode set, and only
// a successful mode set changes it, apart from the current bank, which the
// window positioning keeps.
#pragma once

#include <cstdint>

#include "pc/machine.h"

namespace graphics {

// Window numbers as the VBE window calls take them in BL.
inline constexpr uint8_t kWindowA = 0;
inline constexpr uint8_t kWindowB = 1;

// VideoState::current_bank when nothing says where the window is: after a
// mode set, and after a move the card did not report done. A positioning
// to this bank is always made.
inline constexpr uint16_t kBankUnknown = 0xFFFF;

// Bounds of every pixel the lines and boxes write; all compared as signed.
struct ClipRect {
  int16_t x_min = 0, y_min = 0, x_max = 0, y_max = 0;
  friend constexpr bool operator==(const ClipRect&, const ClipRect&) = default;
};

struct VideoState {
  uint16_t mode = 0;         // as passed to the BIOS
  uint16_t width = 0;        // pixels per row, and bytes from one pixel row to the next
  uint16_t height = 0;       // pixel rows
  uint16_t columns = 0;      // text grid
  uint16_t rows = 0;
  uint16_t segment = 0;      // video memory window: A000h, B000h or B800h
  uint16_t granularity = 0;  // bytes per bank step; 0 stands for 65536
  // The mode's VBE window function. A null pointer stands for the BIOS
  // fallback, INT 10h AX=4F05h, which is what a mode without one gets.
  pc::FarPtr window_function{};
  uint8_t read_window = kWindowA;
  uint8_t write_window = kWindowA;
  uint8_t last_column = 0;   // columns - 1, in 8 bits
  uint8_t last_row = 0;      // rows - 1, in 8 bits
  int16_t last_x = 0;        // width - 1
  int16_t last_y = 0;        // height - 1
  // Where the window is, in granularity units, as the last positioning put
  // it; kBankUnknown when that is not known.
  uint16_t current_bank = 0;
  ClipRect clip{};

  friend constexpr bool operator==(const VideoState&, const VideoState&) = default;
};

}  // namespace graphics
