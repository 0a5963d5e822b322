// Register values and BIOS data of the video modes the BIOS can set.
#pragma once

#include <array>
#include <cstdint>

namespace host {

struct VideoMode {
  uint8_t number;
  bool text;
  bool monochrome;
  uint8_t columns, rows, char_height;
  uint16_t page_size;   // bytes of one display page
  uint32_t memory;      // linear start of the mode's video memory
  uint8_t misc;         // 3C2h
  std::array<uint8_t, 4> sequencer;   // registers 1-4
  std::array<uint8_t, 25> crtc;
  std::array<uint8_t, 9> graphics;
  std::array<uint8_t, 21> attribute;  // 16 palette entries, mode control, overscan, plane enable, panning, colour select
  uint8_t cga_mode_control;  // kept in the BIOS data area (3D8h value)
  uint16_t cursor_shape;     // start line high, end line low, in 8-line units
};

// The mode's parameters, or nullptr when the BIOS does not offer it on this display.
const VideoMode* find_video_mode(uint8_t number, bool colour_display);

}  // namespace host
