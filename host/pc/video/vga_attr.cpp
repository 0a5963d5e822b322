#include "host/pc/video/vga_attr.h"

namespace host {

void VgaAttribute::out(uint8_t value) {
  if (expect_index_) {
    index_ = value & 0x1F;
    palette_source_ = (value & 0x20) != 0;
  } else if (index_ < kRegisters) {
    regs_[index_] = value;
  }
  expect_index_ = !expect_index_;
}

uint8_t VgaAttribute::in_index() const { return static_cast<uint8_t>(index_ | (palette_source_ ? 0x20 : 0)); }

uint8_t VgaAttribute::in_data() const { return reg(index_); }

uint8_t VgaAttribute::dac_index(uint8_t colour) const {
  const uint8_t entry = regs_[colour & 0x0F] & 0x3F;
  const uint8_t select = regs_[kColourSelect];
  // Bits 4-5 come from the palette entry, or from colour select bits 0-1
  // when mode control bit 7 says so; bits 6-7 always from colour select.
  const uint8_t low = (regs_[kModeControl] & 0x80) ? static_cast<uint8_t>((entry & 0x0F) | ((select & 0x03) << 4)) : entry;
  return static_cast<uint8_t>(low | ((select & 0x0C) << 4));
}

}  // namespace host
