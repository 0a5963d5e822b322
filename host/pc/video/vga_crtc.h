// The VGA CRT controller (3D4h/3D5h, or 3B4h/3B5h in monochrome): display
// geometry, start address, cursor shape and location. Registers 0-7 are
// write-protected while register 11h bit 7 is set, except the line compare
// bit of register 7.
#pragma once

#include <cstdint>

#include "host/pc/video/vga_register_file.h"

namespace host {

class VgaCrtc : public VgaRegisterFile<0x19> {
 public:
  static constexpr uint8_t kHorizontalDisplayEnd = 0x01;
  static constexpr uint8_t kOverflow = 0x07;
  static constexpr uint8_t kMaxScanLine = 0x09;
  static constexpr uint8_t kCursorStart = 0x0A;
  static constexpr uint8_t kCursorEnd = 0x0B;
  static constexpr uint8_t kStartHigh = 0x0C;
  static constexpr uint8_t kStartLow = 0x0D;
  static constexpr uint8_t kCursorHigh = 0x0E;
  static constexpr uint8_t kCursorLow = 0x0F;
  static constexpr uint8_t kVerticalRetraceEnd = 0x11;
  static constexpr uint8_t kVerticalDisplayEnd = 0x12;
  static constexpr uint8_t kOffset = 0x13;
  static constexpr uint8_t kUnderline = 0x14;
  static constexpr uint8_t kModeControl = 0x17;

  // Honours the write protection of registers 0-7.
  void out_data(uint8_t value);

  // Derived geometry.
  int columns() const { return regs_[kHorizontalDisplayEnd] + 1; }
  int char_height() const { return (regs_[kMaxScanLine] & 0x1F) + 1; }
  int visible_lines() const;  // scan lines shown, after scan doubling
  uint16_t start_address() const { return static_cast<uint16_t>(regs_[kStartHigh] << 8 | regs_[kStartLow]); }
  uint16_t cursor_address() const { return static_cast<uint16_t>(regs_[kCursorHigh] << 8 | regs_[kCursorLow]); }
  // Character positions from one row to the next (the offset register counts words).
  int row_pitch() const { return regs_[kOffset] * 2; }
  bool double_scan() const { return (regs_[kMaxScanLine] & 0x80) != 0; }
  // Graphics rows: CGA-compatible addressing puts odd scan lines 8 KB on.
  bool cga_interleave() const { return (regs_[kModeControl] & 0x01) == 0; }
  // Bytes of processor memory per display address: 4 in doubleword mode,
  // 2 in word mode, 1 in byte mode.
  int address_unit() const {
    if (regs_[kUnderline] & 0x40) return 4;
    return (regs_[kModeControl] & 0x40) ? 1 : 2;
  }
  int underline_scan() const { return regs_[kUnderline] & 0x1F; }
};

}  // namespace host
