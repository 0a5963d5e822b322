/*
 * Turns an address in a mode's video memory into one the CPU can reach, moving both windows when
 * the 64 KB bank changes. The constructor notes the window positions and the destructor restores
 * them.
 */
#include "host/pc/bios/bios_window.h"

#include "host/pc/bios/video_modes.h"
#include "host/pc/machine/memory.h"
#include "host/pc/video/svga_ports.h"

namespace host {

namespace {
constexpr uint32_t kBankBytes = 0x10000;
}

BiosWindow::BiosWindow(Memory& memory, Vga& vga, const VideoMode& mode)
    : memory_(memory), vga_(vga), start_(mode.memory), banked_(mode.memory == 0xA0000) {
  if (!banked_) return;
  saved_a_ = svga::window_kb(vga_, 0);
  saved_b_ = svga::window_kb(vga_, 1);
}

BiosWindow::~BiosWindow() {
  // With bank_ still at its starting value no window was moved, so there is nothing to restore.
  if (!banked_ || bank_ == 0xFFFFFFFF) return;
  svga::set_window_kb(vga_, 0, saved_a_);
  svga::set_window_kb(vga_, 1, saved_b_);
}

uint32_t BiosWindow::reach(uint32_t address) {
  if (!banked_) return start_ + address;
  // Address 12345h is in bank 1: the windows move to 64 KB and the access goes to A2345h.
  const uint32_t bank = address / kBankBytes;
  if (bank != bank_) {
    const auto kb = static_cast<uint16_t>(bank * (kBankBytes / 1024));
    svga::set_window_kb(vga_, 0, kb);
    svga::set_window_kb(vga_, 1, kb);
    bank_ = bank;
  }
  return start_ + address % kBankBytes;
}

uint8_t BiosWindow::read8(uint32_t address) { return memory_.read8(reach(address)); }
void BiosWindow::write8(uint32_t address, uint8_t value) { memory_.write8(reach(address), value); }

}  // namespace host
