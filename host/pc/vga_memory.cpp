// The processor's access to the VGA planes through the video window.
#include "host/pc/vga.h"

namespace host {

namespace {

struct Window {
  uint32_t base, size;
};

// Graphics controller misc bits 2-3.
constexpr std::array<Window, 4> kWindows{{
    {0xA0000, 0x20000},
    {0xA0000, 0x10000},
    {0xB0000, 0x08000},
    {0xB8000, 0x08000},
}};

uint8_t rotate_right(uint8_t v, int n) {
  n &= 7;
  return n == 0 ? v : static_cast<uint8_t>((v >> n) | (v << (8 - n)));
}

uint8_t logic(uint8_t value, uint8_t latch, uint8_t function) {
  switch (function & 3) {
    case 1: return value & latch;
    case 2: return value | latch;
    case 3: return value ^ latch;
    default: return value;
  }
}

}  // namespace

int32_t Vga::window_offset(uint32_t linear) const {
  const Window w = kWindows[gfx_.memory_map()];
  if (linear < w.base || linear >= w.base + w.size) return -1;
  return static_cast<int32_t>(linear - w.base);
}

uint8_t Vga::video_read(uint32_t linear) {
  const int32_t found = window_offset(linear);
  if (found < 0) return 0xFF;
  // The 128 KB window is twice the size of a plane's 64 KB, so its upper half wraps: B0000h gives
  // offset 10000h, which becomes 0.
  const uint32_t offset = static_cast<uint32_t>(found) & 0xFFFF;
  // Chain-4 spreads neighbouring addresses over the planes: offset 7 is byte 4 of plane 3. Neither
  // this path nor the odd/even one loads the latches.
  if (seq_.chain4()) return planes_[offset & 3][offset & 0xFFFC];
  if (gfx_.odd_even_reads()) {
    // Text modes: even addresses read plane 0 (characters), odd plane 1
    // (attributes); read map bit 1 picks planes 2/3 (the font).
    const uint32_t plane = (gfx_.read_map() & 0x02) | (offset & 1);
    return planes_[plane][offset & 0xFFFE];
  }
  return planar_read(offset);
}

void Vga::video_write(uint32_t linear, uint8_t value) {
  const int32_t found = window_offset(linear);
  if (found < 0) return;
  const uint32_t offset = static_cast<uint32_t>(found) & 0xFFFF;
  // In all three write paths a plane changes only if its bit is set here.
  const uint8_t mask = seq_.map_mask();
  if (seq_.chain4()) {
    const uint32_t plane = offset & 3;
    if (mask & (1u << plane)) planes_[plane][offset & 0xFFFC] = value;
    return;
  }
  // With all planes enabled, offset 5 stores the value at byte 4 of planes 1 and 3.
  if (seq_.odd_even_writes()) {
    // Each address reaches the enabled planes of its own parity.
    for (uint32_t plane = offset & 1; plane < 4; plane += 2)
      if (mask & (1u << plane)) planes_[plane][offset & 0xFFFE] = value;
    return;
  }
  planar_write(offset, value);
}

// Loads all four latches whatever the read mode, because planar_write takes the bits it must
// preserve from them, not from the planes. A partial write therefore keeps the right neighbours
// only after a read of the same offset.
uint8_t Vga::planar_read(uint32_t offset) {
  for (size_t p = 0; p < 4; ++p) latches_[p] = planes_[p][offset];
  if (!gfx_.read_mode_compare()) return latches_[gfx_.read_map()];
  // Read mode 1: a bit is set where every plane that counts matches the
  // colour compare register.
  const uint8_t compare = gfx_.reg(VgaGraphics::kColourCompare);
  // A clear bit takes its plane out of the comparison; with all four clear the result stays FFh.
  const uint8_t care = gfx_.reg(VgaGraphics::kColourDontCare);
  uint8_t result = 0xFF;
  for (int p = 0; p < 4; ++p) {
    if (!(care & (1 << p))) continue;
    const uint8_t want = (compare & (1 << p)) ? 0xFF : 0x00;
    // Wanting FFh against a latch of F0h gives F0h: the upper four pixels match.
    result &= static_cast<uint8_t>(~(latches_[static_cast<size_t>(p)] ^ want));
  }
  return result;
}

void Vga::planar_write(uint32_t offset, uint8_t value) {
  const uint8_t rotate = gfx_.reg(VgaGraphics::kRotate);
  const uint8_t function = static_cast<uint8_t>(rotate >> 3);
  const uint8_t set_reset = gfx_.reg(VgaGraphics::kSetReset);
  const uint8_t enable = gfx_.reg(VgaGraphics::kEnableSetReset);
  uint8_t bit_mask = gfx_.reg(VgaGraphics::kBitMask);
  const uint8_t mask = seq_.map_mask();
  const uint8_t rotated = rotate_right(value, rotate & 7);
  for (int p = 0; p < 4; ++p) {
    if (!(mask & (1 << p))) continue;
    const uint8_t latch = latches_[static_cast<size_t>(p)];
    const uint8_t sr = (set_reset & (1 << p)) ? 0xFF : 0x00;
    uint8_t data = 0;
    uint8_t bits = bit_mask;
    switch (gfx_.write_mode()) {
      case 0: data = logic((enable & (1 << p)) ? sr : rotated, latch, function); break;
      // Copies the latches and ignores both value and bit mask, so one read and one write move a
      // byte in every enabled plane.
      case 1: data = latch; bits = 0xFF; break;
      case 2: data = logic((value & (1 << p)) ? 0xFF : 0x00, latch, function); break;
      default:
        data = logic(sr, latch, function);
        // Here the rotated processor byte only narrows the bit mask; the colour comes from
        // set/reset, whatever its enable bits say.
        bits = static_cast<uint8_t>(bit_mask & rotated);
        break;
    }
    // Bits outside the mask come from the latch: data FFh, bits 0Fh and latch A0h store AFh.
    planes_[static_cast<size_t>(p)][offset] = static_cast<uint8_t>((data & bits) | (latch & ~bits));
  }
}

}  // namespace host
