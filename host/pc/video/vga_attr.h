// The VGA attribute controller: 16 palette registers (attribute colour to
// DAC index), mode control (blink, graphics), overscan, plane enable,
// panning and colour select. Port 3C0h takes index and data in turn; a read
// of the input status register (3DAh/3BAh) sets it back to the index.
#pragma once

#include <array>
#include <cstdint>

namespace host {

class VgaAttribute {
 public:
  static constexpr uint8_t kModeControl = 0x10;
  static constexpr uint8_t kOverscan = 0x11;
  static constexpr uint8_t kPlaneEnable = 0x12;
  static constexpr uint8_t kPanning = 0x13;
  static constexpr uint8_t kColourSelect = 0x14;
  static constexpr uint8_t kRegisters = 0x15;

  void reset_flip_flop() { expect_index_ = true; }
  void out(uint8_t value);  // 3C0h
  uint8_t in_index() const; // 3C0h
  uint8_t in_data() const;  // 3C1h

  uint8_t reg(uint8_t index) const { return index < kRegisters ? regs_[index] : 0; }
  // The display shows the palette only while the index's bit 5 is set.
  bool display_enabled() const { return palette_source_; }
  bool blink() const { return (regs_[kModeControl] & 0x08) != 0; }
  bool graphics() const { return (regs_[kModeControl] & 0x01) != 0; }
  bool mono_emulation() const { return (regs_[kModeControl] & 0x02) != 0; }  // underline attribute
  bool line_graphics() const { return (regs_[kModeControl] & 0x04) != 0; }   // 9th dot of C0h-DFh repeats the 8th
  bool eight_bit() const { return (regs_[kModeControl] & 0x40) != 0; }       // 256 colours: two dots a pixel
  uint8_t plane_enable() const { return regs_[kPlaneEnable] & 0x0F; }
  // DAC register for an attribute colour 0..15, through palette and colour select.
  uint8_t dac_index(uint8_t colour) const;

 private:
  std::array<uint8_t, kRegisters> regs_{};
  uint8_t index_ = 0;
  bool expect_index_ = true;
  bool palette_source_ = false;
};

}  // namespace host
