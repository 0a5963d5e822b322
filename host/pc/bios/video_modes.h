// Register values and BIOS data of the video modes the BIOS can set: the
// standard modes (INT 10h AH=00h) and the VESA modes (AX=4F02h).
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "host/pc/video/vga_ext.h"

namespace host {

// How a mode lays out its pixels in video memory.
enum class ModeKind : uint8_t {
  Text,     // character and attribute words, the font in plane 2
  Cga4,     // 2 bits a pixel, even rows at B8000h and odd rows 8 KB on
  Cga2,     // 1 bit a pixel, rows interleaved the same way
  Planar,   // 16 colours, a bit a pixel in each of four planes
  Packed8,  // a byte a pixel (chain 4 in mode 13h, linear in the VESA modes)
  Direct,   // 15, 16 or 24 bits of red, green and blue a pixel
};

// The colour table a mode set loads into the DAC.
enum class ModeDac : uint8_t { Ega, Cga, Mono, Full256 };

struct VideoMode {
  uint16_t number;         // INT 10h AH=00h number (00h-13h) or VESA number (100h-11Bh)
  uint8_t bios_number;     // what 0040:0049h holds while the mode is in force
  ModeKind kind;
  bool monochrome;         // on the monochrome ports: the only modes a monochrome display shows
  uint16_t width, height;  // pixels (text modes: dots)
  uint8_t columns, rows;   // the BIOS's character grid, in graphics modes too
  uint8_t char_height, char_width;
  uint8_t bits_per_pixel;  // 4 text and planar, 2 or 1 CGA, 8, 15, 16, 24
  uint16_t bytes_per_line; // video memory from one row to the next (planar: in each plane; text: a character row)
  uint16_t page_size;      // bytes of one display page
  uint8_t pages;
  uint32_t memory;         // linear start of the mode's window
  ModeDac dac;
  DisplayFormat format;    // extension registers: how the display reads memory...
  bool linear_access;      // ...and whether processor bytes go straight to it
  uint8_t misc;            // 3C2h
  std::array<uint8_t, 4> sequencer;   // registers 1-4
  std::array<uint8_t, 25> crtc;
  std::array<uint8_t, 9> graphics;
  std::array<uint8_t, 21> attribute;  // 16 palette entries, mode control, overscan, plane enable, panning, colour select
  uint8_t cga_mode_control;  // kept in the BIOS data area (3D8h value)
  uint16_t cursor_shape;     // start line high, end line low, in 8-line units

  bool text() const { return kind == ModeKind::Text; }
  bool vesa() const { return number >= 0x100; }
  // Video memory the mode's first page needs.
  uint32_t memory_needed() const;
};

// A standard mode by its AH=00h number (bit 7 already stripped), or nullptr
// when the BIOS has none such or the display cannot show it.
const VideoMode* find_video_mode(uint8_t number, bool colour_display);
// A standard or VESA mode by number, whatever the display.
const VideoMode* find_any_mode(uint16_t number);
// The mode whose BIOS number 0040:0049h holds.
const VideoMode* mode_in_force(uint8_t bios_number);
// The VESA modes, in number order.
std::span<const VideoMode> vesa_mode_table();

}  // namespace host
