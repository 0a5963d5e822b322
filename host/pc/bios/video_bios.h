// The video BIOS at INT 10h: modes, cursor, pages, scrolling, character
// output in text and graphics modes, pixels, the palette functions and the
// character generator. It keeps its own data in the BIOS data area and the
// interrupt table (fonts at INT 1Fh and 43h), and reaches the adapter only
// through the VGA's ports and the video window, as a BIOS in ROM would.
// AH=4Fh goes to the VESA BIOS when there is one.
#pragma once

#include <cstdint>
#include <functional>
#include <span>

#include "host/pc/bios/character_shadow.h"
#include "host/pc/text_screen.h"
#include "host/pc/video/vga_dac.h"
#include "pc/machine.h"

namespace host {

class Memory;
class Vga;
class Speaker;
class VesaBios;
struct VideoMode;

class VideoBios {
 public:
  // `wait` lets virtual time pass (the teletype's bell).
  VideoBios(Memory& memory, Vga& vga, Speaker& speaker, bool colour_display, std::function<void(uint64_t ns)> wait);

  void attach_vesa(VesaBios* vesa) { vesa_ = vesa; }
  // The power-on self test's part: the ROM, the font vectors, the default
  // colours, then mode 3 (7 on a monochrome display).
  void power_on();
  void int10(pc::Regs&);
  // AH=0Eh on the active page: how DOS puts console output on the screen.
  // `colour` is the foreground of graphics modes (BL).
  void teletype(uint8_t ch, uint8_t colour = 0x07);

  // Sets a mode of the table, standard or VESA, as AH=00h does: registers,
  // colours, font, BIOS data; video memory cleared unless `keep_memory`.
  void set_mode(const VideoMode& mode, bool keep_memory);
  // The mode the BIOS data area says is in force (nullptr: none of the BIOS's).
  const VideoMode* current_mode() const;
  bool colour_display() const { return colour_display_; }
  // In a graphics mode of the BIOS's: the character grid of the active page
  // as the BIOS drew it (character_shadow.h), in the columns and rows of
  // the BIOS data area, into `screen`'s cols, rows and cells. False, and
  // `screen` untouched, in text modes and in modes that are not the BIOS's.
  bool graphics_cells(TextScreen& screen) const;
  // The rows of the glyph a graphics mode draws `ch` with (the fonts at
  // INT 43h and, for the upper half in the CGA modes, INT 1Fh), one byte a
  // scan line, into the first character-height bytes of `rows`.
  void graphics_glyph(uint8_t ch, std::span<uint8_t, 32> rows) const;

 private:
  // Modes, cursor and pages (video_bios.cpp).
  void set_mode_number(uint8_t al);
  void program_registers(const VideoMode&);
  void clear_memory(const VideoMode&);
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

  // Graphics modes: pixels, characters drawn from the font, scrolling
  // (video_graphics.cpp).
  void write_pixel(uint8_t page, uint16_t x, uint16_t y, uint8_t colour);
  uint8_t read_pixel(uint8_t page, uint16_t x, uint16_t y);
  void draw_glyphs(uint8_t page, uint8_t ch, uint8_t colour, uint8_t background, uint16_t count);
  void scroll_graphics(bool up, uint8_t lines, uint8_t colour, uint8_t top, uint8_t left, uint8_t bottom, uint8_t right);
  pc::FarPtr glyph_address(uint8_t ch) const;
  // The shadow in the grid the BIOS data area gives now.
  CharacterShadow& shadow_for(const VideoMode&);

  // Character generator (video_font.cpp).
  void character_generator(pc::Regs&);
  void load_font(uint8_t block, std::span<const uint8_t> glyphs, uint16_t first, uint16_t count, uint8_t bytes_per_char);
  void load_user_font(pc::Regs&);
  void recalculate_rows(uint8_t char_height);
  void set_graphics_font(pc::FarPtr font, uint16_t bytes_per_char, uint8_t row_code, uint8_t rows);
  void font_information(pc::Regs&);

  // Palette and DAC (video_palette.cpp).
  void palette(pc::Regs&);
  uint8_t read_attribute(uint8_t index);
  void write_attribute(uint8_t index, uint8_t value);
  void load_dac(uint8_t first, std::span<const VgaDac::Colour> colours);

  // The BIOS data area, the interrupt table and the adapter.
  uint8_t bda8(uint16_t offset) const;
  uint16_t bda16(uint16_t offset) const;
  void set_bda8(uint16_t offset, uint8_t value);
  void set_bda16(uint16_t offset, uint16_t value);
  pc::FarPtr vector(uint8_t number) const;
  void set_vector(uint8_t number, pc::FarPtr to);
  uint16_t crtc_port() const;
  void write_crtc(uint8_t index, uint8_t value);
  uint8_t read_crtc(uint8_t index);
  void write_sequencer(uint8_t index, uint8_t value);
  uint8_t read_sequencer(uint8_t index);
  void write_graphics(uint8_t index, uint8_t value);
  uint8_t read_graphics(uint8_t index);
  uint8_t columns() const;
  uint8_t rows() const;
  uint8_t char_height() const;
  uint32_t cell_address(uint8_t page, uint8_t row, uint8_t col) const;
  uint8_t cursor_row(uint8_t page) const;
  uint8_t cursor_col(uint8_t page) const;
  bool text_mode() const;

  Memory& memory_;
  Vga& vga_;
  Speaker& speaker_;
  bool colour_display_;
  std::function<void(uint64_t)> wait_;
  VesaBios* vesa_ = nullptr;
  CharacterShadow shadow_;
};

}  // namespace host
