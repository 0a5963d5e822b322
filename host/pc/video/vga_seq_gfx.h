// The VGA sequencer (3C4h/3C5h) and graphics controller (3CEh/3CFh): which
// planes the processor writes and reads, how addresses map to planes (odd/
// even, chain 4, planar) and where the video window lies.
#pragma once

#include <cstdint>

#include "host/pc/video/vga_register_file.h"

namespace host {

class VgaSequencer : public VgaRegisterFile<0x05> {
 public:
  static constexpr uint8_t kReset = 0x00;
  static constexpr uint8_t kClocking = 0x01;
  static constexpr uint8_t kMapMask = 0x02;
  static constexpr uint8_t kCharMap = 0x03;
  static constexpr uint8_t kMemoryMode = 0x04;

  uint8_t map_mask() const { return regs_[kMapMask] & 0x0F; }
  bool chain4() const { return (regs_[kMemoryMode] & 0x08) != 0; }
  bool odd_even_writes() const { return (regs_[kMemoryMode] & 0x04) == 0; }
  bool nine_dot() const { return (regs_[kClocking] & 0x01) == 0; }
  // Character map select: the font block for attribute bit 3 set (map A)
  // or clear (map B), 0-7.
  uint8_t font_block_a() const { return static_cast<uint8_t>(((regs_[kCharMap] >> 2) & 3) | ((regs_[kCharMap] >> 3) & 4)); }
  uint8_t font_block_b() const { return static_cast<uint8_t>((regs_[kCharMap] & 3) | ((regs_[kCharMap] >> 2) & 4)); }
};

class VgaGraphics : public VgaRegisterFile<0x09> {
 public:
  static constexpr uint8_t kSetReset = 0x00;
  static constexpr uint8_t kEnableSetReset = 0x01;
  static constexpr uint8_t kColourCompare = 0x02;
  static constexpr uint8_t kRotate = 0x03;
  static constexpr uint8_t kReadMap = 0x04;
  static constexpr uint8_t kMode = 0x05;
  static constexpr uint8_t kMisc = 0x06;
  static constexpr uint8_t kColourDontCare = 0x07;
  static constexpr uint8_t kBitMask = 0x08;

  uint8_t write_mode() const { return regs_[kMode] & 0x03; }
  bool read_mode_compare() const { return (regs_[kMode] & 0x08) != 0; }
  bool odd_even_reads() const { return (regs_[kMode] & 0x10) != 0; }
  uint8_t read_map() const { return regs_[kReadMap] & 0x03; }
  bool graphics() const { return (regs_[kMisc] & 0x01) != 0; }
  uint8_t memory_map() const { return (regs_[kMisc] >> 2) & 0x03; }
  bool cga_shift() const { return (regs_[kMode] & 0x20) != 0; }  // 2 bits a pixel from planes 0 and 1
};

}  // namespace host
