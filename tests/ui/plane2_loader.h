// Writes glyphs into the VGA's character generator (plane 2) through the
// sequencer and graphics controller ports, the way a program loads its own
// characters, with the registers put back as they were afterwards.
#pragma once

#include <cstdint>
#include <vector>

#include "pc/machine.h"

namespace ui_test {

inline void load_glyph(pc::Machine& pc, uint8_t block, uint8_t code, const std::vector<uint8_t>& rows) {
  // Plane 2 alone at A000h, no odd/even.
  const struct {
    uint16_t port;
    uint8_t index, value;
  } hold[] = {{0x3C4, 2, 0x04}, {0x3CE, 4, 0x02}, {0x3CE, 5, 0x00}, {0x3C4, 4, 0x07}, {0x3CE, 6, 0x04}};
  uint8_t saved[5];
  for (size_t i = 0; i < 5; ++i) {
    pc.out8(hold[i].port, hold[i].index);
    saved[i] = pc.in8(static_cast<uint16_t>(hold[i].port + 1));
    pc.out8(static_cast<uint16_t>(hold[i].port + 1), hold[i].value);
  }
  const uint16_t offsets[] = {0x0000, 0x4000, 0x8000, 0xC000, 0x2000, 0x6000, 0xA000, 0xE000};
  for (size_t i = 0; i < 32; ++i)
    pc.poke8(pc::FarPtr{0xA000, static_cast<uint16_t>(offsets[block & 7] + code * 32 + i)}, i < rows.size() ? rows[i] : 0);
  for (size_t i = 0; i < 5; ++i) {
    pc.out8(hold[i].port, hold[i].index);
    pc.out8(static_cast<uint16_t>(hold[i].port + 1), saved[i]);
  }
}

}  // namespace ui_test
