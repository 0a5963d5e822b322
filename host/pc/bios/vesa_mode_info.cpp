/*
 * Builds the 256-byte description of a video mode that a program asks the VESA BIOS for. The block
 * starts as zeros and is filled field by field from the mode's own record, the windows the options
 * select and the size of video memory. Nothing is kept between calls, and the caller copies the
 * result to the program.
 */
#include "host/pc/bios/vesa_mode_info.h"

#include <algorithm>

#include "host/pc/bios/video_modes.h"

namespace host {

namespace {

using namespace mode_info;

constexpr uint8_t kWindowReadWrite = 0x07, kWindowRead = 0x03, kWindowWrite = 0x05;
constexpr uint16_t kBankedSegment = 0xA000;
constexpr uint16_t kWindowKb = 64;

// Low byte first, as the program's processor reads a word; `at` may be odd, so the bytes are
// stored one by one.
void put16(ModeInfoBlock& b, int at, uint16_t v) {
  b[static_cast<size_t>(at)] = static_cast<uint8_t>(v);
  b[static_cast<size_t>(at + 1)] = static_cast<uint8_t>(v >> 8);
}

uint8_t memory_model(const VideoMode& mode) {
  switch (mode.kind) {
    case ModeKind::Text: return kText;
    case ModeKind::Cga4:
    case ModeKind::Cga2: return kCga;
    case ModeKind::Planar: return kPlanar;
    case ModeKind::Packed8: return kPackedPixel;
    default: return kDirectColour;
  }
}

// Mask size and position of red, green, blue and the unused bits.
void colour_fields(ModeInfoBlock& b, uint8_t bits) {
  struct Fields {
    uint8_t r, rp, g, gp, bl, bp, x, xp;
  };
  // Each row gives size and position in turn. For 16 bits, red has 5 bits from bit 11, green 6
  // from bit 5 and blue 5 from bit 0, which leaves no unused bits; 15 bits leave one, at bit 15.
  const Fields f = bits == 15 ? Fields{5, 10, 5, 5, 5, 0, 1, 15}
                   : bits == 16 ? Fields{5, 11, 6, 5, 5, 0, 0, 0}
                                : Fields{8, 16, 8, 8, 8, 0, 0, 0};
  const uint8_t bytes[8] = {f.r, f.rp, f.g, f.gp, f.bl, f.bp, f.x, f.xp};
  // The eight bytes fill offsets 31 to 38, in the order of the fields in the block, and end just
  // before kDirectColorModeInfo.
  std::copy(bytes, bytes + 8, b.begin() + kRedMaskSize);
}

}  // namespace

ModeInfoBlock make_mode_info(const VideoMode& mode, const VesaOptions& options, uint16_t granularity_kb,
                             uint32_t memory_bytes, pc::FarPtr window_function, bool supported) {
  ModeInfoBlock b{};
  uint16_t attributes = kExtendedInfo;
  if (supported) attributes |= kSupported;
  if (mode.kind != ModeKind::Direct) attributes |= kBiosOutput;
  if (!mode.monochrome) attributes |= kColour;
  if (!mode.text()) attributes |= kGraphics;
  put16(b, kModeAttributes, attributes);

  if (mode.memory == 0xA0000) {
    // The banked windows at A000h, as the run chose them.
    const bool a = options.windows != VesaWindows::B, both = options.windows == VesaWindows::ReadAWriteB;
    const bool bw = options.windows != VesaWindows::A;
    // ReadAWriteB gives A 03h and B 05h, both at A000h. With a single window, that one gets 07h
    // and the other has attributes and segment 0, which tells the program it is absent.
    b[kWinAAttributes] = !a ? 0 : both ? kWindowRead : kWindowReadWrite;
    b[kWinBAttributes] = !bw ? 0 : both ? kWindowWrite : kWindowReadWrite;
    put16(b, kWinGranularity, granularity_kb);
    put16(b, kWinSize, kWindowKb);
    put16(b, kWinASegment, a ? kBankedSegment : 0);
    put16(b, kWinBSegment, bw ? kBankedSegment : 0);
  } else {
    // Text and CGA modes: one window over their 32 KB at B000h or B800h.
    b[kWinAAttributes] = kWindowReadWrite;
    put16(b, kWinGranularity, 32);
    put16(b, kWinSize, 32);
    // A segment is the address divided by 16: B8000h becomes B800h. Window B keeps its zeros here.
    put16(b, kWinASegment, static_cast<uint16_t>(mode.memory >> 4));
  }
  put16(b, kWinFuncPtr, window_function.off);
  put16(b, kWinFuncPtr + 2, window_function.seg);

  put16(b, kBytesPerScanLine, mode.bytes_per_line);
  // Text modes give their resolution in characters, graphics modes in pixels.
  put16(b, kXResolution, mode.text() ? mode.columns : mode.width);
  put16(b, kYResolution, mode.text() ? mode.rows : mode.height);
  b[kXCharSize] = mode.char_width;
  b[kYCharSize] = mode.char_height;
  b[kNumberOfPlanes] = (mode.kind == ModeKind::Planar || mode.text()) ? 4 : 1;
  b[kBitsPerPixel] = mode.bits_per_pixel;
  b[kNumberOfBanks] = 1;
  b[kMemoryModel] = memory_model(mode);
  b[kBankSize] = 0;
  // At least 1, so the division below cannot be by zero.
  const uint32_t needed = std::max<uint32_t>(1, mode.memory_needed());
  // The field holds the number of images less one: 1024 KB with 300 KB needed holds 3, so it says
  // 2. A mode that does not fit gives 0 instead of wrapping below it, and large counts stop at
  // 255, the most a byte holds.
  b[kNumberOfImagePages] = static_cast<uint8_t>(std::min<uint32_t>(255, memory_bytes / needed > 0 ? memory_bytes / needed - 1 : 0));
  b[kReserved] = 1;
  if (mode.kind == ModeKind::Direct) colour_fields(b, mode.bits_per_pixel);
  return b;
}

}  // namespace host
