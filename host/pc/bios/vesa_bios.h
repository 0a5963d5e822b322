// The VESA BIOS Extension at INT 10h AH=4Fh: controller information
// (4F00h), mode information (4F01h), mode set (4F02h) for the VESA modes
// and the standard ones alike, the current mode (4F03h), and the window
// control (4F05h) that the window function at WinFuncPtr also performs.
// Windows move through the adapter's extension registers.
//
// While a VESA mode is in force, 0040:0049h holds the mode's BIOS number
// 40h + (mode - 100h) (40h-5Bh), which no standard mode uses: a program
// that reads the byte sees a mode beyond the standard ones, and INT 10h
// AH=0Fh returns it. The columns, rows and character height of the BIOS
// data area are the mode's (graphics modes: 8x16 characters, 8x8 on 200
// lines), so the character functions of INT 10h work in VESA modes too.
#pragma once

#include <cstdint>
#include <vector>

#include "host/pc/bios/vesa_options.h"
#include "pc/machine.h"

namespace host {

class Memory;
class Vga;
class VideoBios;
struct VideoMode;

class VesaBios {
 public:
  VesaBios(Memory& memory, Vga& vga, VideoBios& video, const VesaOptions& options);

  // Puts the strings and the mode list into the video ROM (after the video
  // BIOS laid the ROM out).
  void install();
  void int10_4f(pc::Regs&);

  // The window function: BH 0 sets window BL to DX granularity units,
  // BH 1 reads it back into DX; AX as AX=4F05h leaves it.
  pc::FarPtr window_function_address() const;
  bool is_window_function(pc::FarPtr at) const;
  void window_function(pc::Regs&);

  // The extension register's window access bits for the windows offered.
  uint8_t window_access() const;
  uint16_t granularity_kb() const { return granularity_kb_; }
  // The VESA modes offered that fit the video memory, in number order.
  const std::vector<uint16_t>& mode_list() const { return mode_list_; }

  static constexpr uint16_t kSuccess = 0x004F;
  static constexpr uint16_t kFailed = 0x014F;
  static constexpr uint16_t kNotInThisHardware = 0x024F;

 private:
  void controller_info(pc::Regs&);
  void mode_info(pc::Regs&);
  void set_mode(pc::Regs&);
  void current_mode(pc::Regs&);
  bool offered(const VideoMode&) const;
  bool fits(const VideoMode&) const;
  bool settable(const VideoMode&) const;  // fits, the display shows it, not refused
  bool window_present(int window) const;
  void write_block(pc::FarPtr to, const uint8_t* bytes, uint16_t count);

  Memory& memory_;
  Vga& vga_;
  VideoBios& video_;
  VesaOptions options_;
  uint16_t granularity_kb_;
  std::vector<uint16_t> mode_list_;
};

}  // namespace host
