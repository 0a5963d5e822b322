#include "graphics/text_font.h"

#include <algorithm>

namespace {

constexpr uint16_t kSequencer = 0x3C4;
constexpr uint16_t kGraphics = 0x3CE;
constexpr uint16_t kVideoSegment = 0xA000;

struct HeldRegister {
  uint16_t port;  // index port; the data port follows it
  uint8_t index;
  uint8_t value;  // set while held
  bool keep_others;  // value is ORed into the saved one
};

// Map Mask: plane 2; Read Map: 2; Mode: 0; Memory Mode: odd/even off;
// Miscellaneous: A000h for 64 KB, alphanumeric, no chaining.
constexpr std::array<HeldRegister, graphics::kHeldRegisters> kHeld{{
    {kSequencer, 0x02, 0x04, false},
    {kGraphics, 0x04, 0x02, false},
    {kGraphics, 0x05, 0x00, false},
    {kSequencer, 0x04, 0x04, true},
    {kGraphics, 0x06, 0x04, false},
}};

}  // namespace

namespace graphics {

void TF_HOLD(const graphics::Context& c) {
  for (std::size_t i = 0; i < kHeld.size(); ++i) {
    const HeldRegister& h = kHeld[i];
    c.m.out8(h.port, h.index);
    const uint8_t saved = c.m.in8(static_cast<uint16_t>(h.port + 1));
    c.s.held[i] = saved;
    c.m.out8(static_cast<uint16_t>(h.port + 1), h.keep_others ? static_cast<uint8_t>(saved | h.value) : h.value);
  }
}

void TF_LOAD(const graphics::Context& c, int block, int code, std::span<const uint8_t> glyph) {
  std::array<uint8_t, kCharacterSlotBytes> slot{};
  std::copy_n(glyph.begin(), std::min<std::size_t>(glyph.size(), slot.size()), slot.begin());
  const uint16_t offset = static_cast<uint16_t>(kFontBlockOffsets[static_cast<unsigned>(block) & 7u] +
                                                kCharacterSlotBytes * static_cast<uint8_t>(code));
  c.m.write(pc::FarPtr{kVideoSegment, offset}, slot);
}

void TF_FREE(const graphics::Context& c) {
  for (std::size_t i = 0; i < kHeld.size(); ++i) {
    c.m.out8(kHeld[i].port, kHeld[i].index);
    c.m.out8(static_cast<uint16_t>(kHeld[i].port + 1), c.s.held[i]);
  }
}

}  // namespace graphics
