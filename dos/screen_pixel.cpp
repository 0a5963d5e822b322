/*
 * Finds the video mode in force through the video BIOS, reads the bytes of one pixel and turns
 * them into red, green and blue levels of 0-255. screen_pixel sends VESA modes to vesa_pixel and
 * reads mode 13h straight from A000h. vesa_pixel turns down what it can't read, going by the mode
 * information block, before it creates a WindowReader, whose destructor then puts a moved window
 * back on every return. Palette pixels end in colour_register, direct-colour ones in field.
 */
#include "dos/screen_pixel.h"
#include "pc/bios_data.h"
#include "pc/interrupts.h"

namespace dos {

namespace {

using pc::kVideo;
constexpr uint16_t kVbeDone = 0x004F;
constexpr pc::FarPtr kBdaMode = pc::bda::kVideoMode;

// The mode information block's fields this reader uses (offsets).
constexpr uint16_t kWindowAAttributes = 2, kWindowBAttributes = 3, kGranularity = 4, kWindowASegment = 8,
                   kWindowBSegment = 10, kBytesPerLine = 16, kWidth = 18, kHeight = 20, kBitsPerPixel = 25,
                   kMemoryModel = 27, kRedMask = 31;
constexpr uint8_t kWindowReadable = 0x03;  // there, and readable
constexpr uint8_t kPackedPixel = 4, kDirectColour = 6;

PixelColour colour_register(pc::Machine& m, uint8_t index) {
  pc::Regs r;
  r.ax = 0x1015;
  r.bx = index;
  m.intr(kVideo, r);
  return PixelColour{level_of_6_bits(r.dh()), level_of_6_bits(r.ch()), level_of_6_bits(r.cl())};
}

// A field of `size` bits at `position` of a direct-colour pixel, as 0-255.
uint8_t field(uint32_t pixel, uint8_t size, uint8_t position) {
  // A size of 0 would make top 0 and the division below a division by zero, so such a field reads
  // as 0.
  if (size == 0 || size > 8 || position > 31) return 0;
  const uint32_t top = (1u << size) - 1;
  // A full field gives 255: with 5 bits, 31 gives 255 and 16 gives 16 * 255 / 31 = 131.
  return static_cast<uint8_t>(((pixel >> position) & top) * 255u / top);
}

// Bytes of the screen through one VESA window, which goes back to the
// position it had once the reading is over.
class WindowReader {
 public:
  WindowReader(pc::Machine& m, uint8_t window, uint16_t segment, uint32_t granularity_bytes)
      : m_(m), window_(window), segment_(segment), granularity_(granularity_bytes) {
    pc::Regs r;
    r.ax = 0x4F05;
    // BH 1 asks for the window's position, returned in DX in granularity units; move_to leaves BH
    // 0, which sets it.
    r.bx = static_cast<uint16_t>(0x0100 | window);
    m_.intr(kVideo, r);
    good_ = r.ax == kVbeDone;
    saved_ = shown_ = r.dx;
  }
  ~WindowReader() {
    // After a failed query saved_ holds no real position, so nothing is put back.
    if (good_ && shown_ != saved_) move_to(saved_);
  }
  bool good() const { return good_; }

  uint8_t byte(uint32_t offset) {
    // With a granularity of 65536, offset 70000 is byte 4464 at position 1. Working this out for
    // each byte lets a pixel straddle two positions.
    const auto position = static_cast<uint16_t>(offset / granularity_);
    if (position != shown_) move_to(position);
    return m_.peek8(pc::FarPtr{segment_, static_cast<uint16_t>(offset % granularity_)});
  }

 private:
  void move_to(uint16_t position) {
    pc::Regs r;
    r.ax = 0x4F05;
    r.bx = window_;
    r.dx = position;
    m_.intr(kVideo, r);
    shown_ = position;
  }

  pc::Machine& m_;
  uint8_t window_;
  uint16_t segment_;
  uint32_t granularity_;
  bool good_ = false;
  uint16_t saved_ = 0, shown_ = 0;
};

std::optional<PixelColour> vesa_pixel(pc::Machine& m, uint16_t mode, uint16_t x, uint16_t y, pc::FarPtr info) {
  pc::Regs r;
  r.ax = 0x4F01;
  r.cx = mode;
  r.es = info.seg;
  r.di = info.off;
  m.intr(kVideo, r);
  if (r.ax != kVbeDone) return std::nullopt;
  if (x >= pc::peek16(m, info + kWidth) || y >= pc::peek16(m, info + kHeight)) return std::nullopt;
  const uint8_t bits = m.peek8(info + kBitsPerPixel), model = m.peek8(info + kMemoryModel);
  const bool packed = model == kPackedPixel && bits == 8;
  const bool direct = model == kDirectColour && (bits == 15 || bits == 16 || bits == 24 || bits == 32);
  if (!packed && !direct) return std::nullopt;

  const bool a = (m.peek8(info + kWindowAAttributes) & kWindowReadable) == kWindowReadable;
  const bool b = (m.peek8(info + kWindowBAttributes) & kWindowReadable) == kWindowReadable;
  const uint32_t granularity = static_cast<uint32_t>(pc::peek16(m, info + kGranularity)) * 1024u;
  // byte() divides by the granularity, so 0 must stop here.
  if ((!a && !b) || granularity == 0) return std::nullopt;
  WindowReader window(m, a ? 0 : 1, pc::peek16(m, info + (a ? kWindowASegment : kWindowBSegment)), granularity);
  if (!window.good()) return std::nullopt;

  // Rounded up, so a 15-bit pixel takes 2 bytes.
  const uint32_t bytes = (bits + 7u) / 8u;
  const uint32_t at = static_cast<uint32_t>(y) * pc::peek16(m, info + kBytesPerLine) + x * bytes;
  uint32_t pixel = 0;
  for (uint32_t i = 0; i < bytes; ++i) pixel |= static_cast<uint32_t>(window.byte(at + i)) << (8 * i);
  if (packed) return colour_register(m, static_cast<uint8_t>(pixel));
  uint8_t masks[6];
  // Three pairs, size then position, for red, green and blue.
  for (uint16_t i = 0; i < 6; ++i) masks[i] = m.peek8(info + static_cast<uint16_t>(kRedMask + i));
  return PixelColour{field(pixel, masks[0], masks[1]), field(pixel, masks[2], masks[3]), field(pixel, masks[4], masks[5])};
}

}  // namespace

std::optional<PixelColour> screen_pixel(pc::Machine& m, uint16_t x, uint16_t y, pc::FarPtr mode_info) {
  pc::Regs r;
  r.ax = 0x4F03;
  m.intr(kVideo, r);
  // Drops the flag bits 14 and 15: 4103h becomes mode 103h.
  const uint16_t vesa_mode = static_cast<uint16_t>(r.bx & 0x3FFF);
  if (r.ax == kVbeDone && vesa_mode >= 0x100) return vesa_pixel(m, vesa_mode, x, y, mode_info);
  if (m.peek8(kBdaMode) != 0x13 || x >= 320 || y >= 200) return std::nullopt;
  return colour_register(m, m.peek8(pc::FarPtr{0xA000, static_cast<uint16_t>(y * 320u + x)}));
}

}  // namespace dos
