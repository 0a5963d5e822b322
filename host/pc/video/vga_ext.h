// The adapter's extension registers, beyond what a plain VGA has: reached
// through the sequencer's index/data ports at indices 10h-1Fh. They give
// the VESA modes their display formats and pitch, the two banked windows
// of 64 KB at A0000h into the whole video memory, and a fill engine that
// clears video memory at a mode set.
#pragma once

#include <array>
#include <cstdint>

namespace host {

// How the display reads video memory.
enum class DisplayFormat : uint8_t {
  Vga = 0,       // as the VGA registers say: text, CGA, planar, 256 colours
  Packed8 = 1,   // one byte a pixel, a DAC index
  Direct15 = 2,  // a little-endian word a pixel: 5 bits each of red, green, blue
  Direct16 = 3,  // a word a pixel: red 5, green 6, blue 5 bits
  Direct24 = 4,  // three bytes a pixel: blue, green, red
};

class VgaExtensions {
 public:
  static constexpr uint8_t kFirst = 0x10;
  static constexpr uint8_t kFormat = 0x10;       // bits 0-2 DisplayFormat; bit 4 linear processor access
  static constexpr uint8_t kWindowALow = 0x11;   // window A's start in video memory, in KB
  static constexpr uint8_t kWindowAHigh = 0x12;
  static constexpr uint8_t kWindowBLow = 0x13;   // window B's start, in KB
  static constexpr uint8_t kWindowBHigh = 0x14;
  static constexpr uint8_t kWindowAccess = 0x15;  // bit 0 A readable, 1 A writable, 2 B readable, 3 B writable
  static constexpr uint8_t kPitchLow = 0x16;     // bytes from one pixel row to the next (packed and direct formats)
  static constexpr uint8_t kPitchHigh = 0x17;
  static constexpr uint8_t kFillValue = 0x1E;
  static constexpr uint8_t kCommand = 0x1F;      // write 01h: fill all of video memory with the fill value
  static constexpr uint8_t kLast = 0x1F;

  static constexpr uint8_t kLinearAccess = 0x10;
  static constexpr uint8_t kFillCommand = 0x01;

  static constexpr bool owns(uint8_t index) { return index >= kFirst && index <= kLast; }
  void out(uint8_t index, uint8_t value) {
    if (!owns(index) || index == kCommand) return;
    regs_[index - kFirst] = value;
    // The window bases are read on every window move: kept whole as well,
    // so they are not pieced together from the bytes just written.
    if (index >= kWindowALow && index <= kWindowBHigh) {
      const int window = (index - kWindowALow) / 2;
      const bool high = ((index - kWindowALow) & 1) != 0;
      window_kb_[window] = high ? ((window_kb_[window] & 0x00FF) | static_cast<uint32_t>(value) << 8)
                                : ((window_kb_[window] & 0xFF00) | value);
    }
  }
  uint8_t in(uint8_t index) const { return owns(index) ? regs_[index - kFirst] : 0; }

  DisplayFormat format() const {
    const uint8_t f = regs_[kFormat - kFirst] & 0x07;
    return f <= static_cast<uint8_t>(DisplayFormat::Direct24) ? static_cast<DisplayFormat>(f) : DisplayFormat::Vga;
  }
  bool linear_access() const { return (regs_[kFormat - kFirst] & kLinearAccess) != 0; }
  uint32_t window_a_kb() const { return window_kb_[0]; }
  uint32_t window_b_kb() const { return window_kb_[1]; }
  uint8_t window_access() const { return regs_[kWindowAccess - kFirst]; }
  uint32_t pitch() const { return word(kPitchLow); }
  uint8_t fill_value() const { return regs_[kFillValue - kFirst]; }

 private:
  uint32_t word(uint8_t low) const { return static_cast<uint32_t>(regs_[low - kFirst] | regs_[low - kFirst + 1] << 8); }

  // Window A readable and writable until the BIOS says otherwise.
  std::array<uint8_t, kLast - kFirst + 1> regs_{0, 0, 0, 0, 0, 0x03};
  std::array<uint32_t, 2> window_kb_{};
};

}  // namespace host
