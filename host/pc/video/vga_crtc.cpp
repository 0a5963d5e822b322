/*
 * Applies register writes under the write protection and works out the number of displayed lines.
 */
#include "host/pc/video/vga_crtc.h"

namespace host {

void VgaCrtc::out_data(uint8_t value) {
  if (index_ >= kRegisters) return;
  const bool protect = (regs_[kVerticalRetraceEnd] & 0x80) != 0;
  if (protect && index_ <= kOverflow) {
    if (index_ == kOverflow) regs_[index_] = static_cast<uint8_t>((regs_[index_] & ~0x10) | (value & 0x10));
    return;
  }
  regs_[index_] = value;
}

int VgaCrtc::visible_lines() const {
  const int overflow = regs_[kOverflow];
  // Overflow bits 1 and 6 supply bits 8 and 9: 8Fh with overflow 02h gives 18Fh, so 400 lines.
  const int end = regs_[kVerticalDisplayEnd] | ((overflow & 0x02) << 7) | ((overflow & 0x40) << 3);
  const int lines = end + 1;
  return (regs_[kMaxScanLine] & 0x80) ? lines / 2 : lines;
}

}  // namespace host
