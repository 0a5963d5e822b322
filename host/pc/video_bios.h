// The video BIOS at INT 10h: modes, cursor, pages, scrolling, character
// output and the palette functions. It keeps its own data in the BIOS data
// area and reaches the adapter only through the VGA's ports and the video
// window, as a BIOS in ROM would.
#pragma once

#include <cstdint>
#include <functional>
#include <span>

#include "host/pc/vga_dac.h"
#include "pc/machine.h"

namespace host {

class Memory;
class Vga;
class Speaker;
struct VideoMode;

class VideoBios {
 public:
  // `wait` lets virtual time pass (the teletype's bell).
  VideoBios(Memory& memory, Vga& vga, Speaker& speaker, bool colour_display, std::function<void(uint64_t ns)> wait);

  // The power-on self test's part: the default colours, then mode 3 (7 on
  // a monochrome display).
  void power_on();
  void int10(pc::Regs&);
  // AH=0Eh on the active page: how DOS puts console output on the screen.
  void teletype(uint8_t ch);

 private:
  // Modes, cursor and pages (video_bios.cpp).
  void set_mode(uint8_t al);
  void program_registers(const VideoMode&);
  void set_cursor_shape(uint16_t shape);
  void set_cursor_position(uint8_t page, uint8_t row, uint8_t col);
  void set_active_page(uint8_t page);
  void get_mode(pc::Regs&);
  void display_combination(pc::Regs&);

  // Character cells (video_text.cpp).
  void scroll(bool up, uint8_t lines, uint8_t attr, uint8_t top, uint8_t left, uint8_t bottom, uint8_t right);
  void read_cell(pc::Regs&);
  void write_cells(uint8_t page, uint8_t ch, const uint8_t* attr, uint16_t count);
  void beep();

  // Palette and DAC (video_palette.cpp).
  void palette(pc::Regs&);
  uint8_t read_attribute(uint8_t index);
  void write_attribute(uint8_t index, uint8_t value);
  void load_dac(uint8_t first, std::span<const VgaDac::Colour> colours);

  // The BIOS data area and the adapter.
  uint8_t bda8(uint16_t offset) const;
  uint16_t bda16(uint16_t offset) const;
  void set_bda8(uint16_t offset, uint8_t value);
  void set_bda16(uint16_t offset, uint16_t value);
  uint16_t crtc_port() const;
  void write_crtc(uint8_t index, uint8_t value);
  uint8_t columns() const;
  uint8_t rows() const;
  uint32_t cell_address(uint8_t page, uint8_t row, uint8_t col) const;
  uint8_t cursor_row(uint8_t page) const;
  uint8_t cursor_col(uint8_t page) const;
  bool text_mode() const;

  Memory& memory_;
  Vga& vga_;
  Speaker& speaker_;
  bool colour_display_;
  std::function<void(uint64_t)> wait_;
};

}  // namespace host
