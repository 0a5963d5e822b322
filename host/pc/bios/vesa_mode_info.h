// The VESA mode information block (AX=4F01h) of a mode: its windows, pitch,
// resolution, character cell, planes, bits, memory model and colour fields.
#pragma once

#include <array>
#include <cstdint>

#include "host/pc/bios/vesa_options.h"
#include "pc/machine.h"

namespace host {

struct VideoMode;

// Offsets of the fields in the block.
namespace mode_info {
inline constexpr int kModeAttributes = 0;
inline constexpr int kWinAAttributes = 2;
inline constexpr int kWinBAttributes = 3;
inline constexpr int kWinGranularity = 4;
inline constexpr int kWinSize = 6;
inline constexpr int kWinASegment = 8;
inline constexpr int kWinBSegment = 10;
inline constexpr int kWinFuncPtr = 12;
inline constexpr int kBytesPerScanLine = 16;
inline constexpr int kXResolution = 18;
inline constexpr int kYResolution = 20;
inline constexpr int kXCharSize = 22;
inline constexpr int kYCharSize = 23;
inline constexpr int kNumberOfPlanes = 24;
inline constexpr int kBitsPerPixel = 25;
inline constexpr int kNumberOfBanks = 26;
inline constexpr int kMemoryModel = 27;
inline constexpr int kBankSize = 28;
inline constexpr int kNumberOfImagePages = 29;
inline constexpr int kReserved = 30;
inline constexpr int kRedMaskSize = 31;
inline constexpr int kDirectColorModeInfo = 39;
inline constexpr int kPhysBasePtr = 40;

// ModeAttributes bits.
inline constexpr uint16_t kSupported = 0x0001;
inline constexpr uint16_t kExtendedInfo = 0x0002;
inline constexpr uint16_t kBiosOutput = 0x0004;
inline constexpr uint16_t kColour = 0x0008;
inline constexpr uint16_t kGraphics = 0x0010;

// Memory models.
inline constexpr uint8_t kText = 0, kCga = 1, kPlanar = 3, kPackedPixel = 4, kDirectColour = 6;
}  // namespace mode_info

using ModeInfoBlock = std::array<uint8_t, 256>;

// `supported`: the mode fits the video memory and the display.
ModeInfoBlock make_mode_info(const VideoMode& mode, const VesaOptions& options, uint16_t granularity_kb,
                             uint32_t memory_bytes, pc::FarPtr window_function, bool supported);

}  // namespace host
