// The video BIOS's ROM at C000:0000: its fonts, the VESA BIOS's strings and
// mode list, and the window function's entry. The BIOS hands out far
// pointers into it (INT 10h AX=1130h, AX=4F00h, AX=4F01h); programs read
// it as ordinary memory and cannot write it.
#pragma once

#include <cstdint>
#include <span>

#include "pc/machine.h"

namespace host {

class Memory;

namespace video_rom {

inline constexpr uint16_t kSegment = 0xC000;
inline constexpr uint16_t kWindowFunction = 0x0100;  // the VESA window function (code: MOV AX,4F05h / INT 10h / RETF)
inline constexpr uint16_t kNoAlternates = 0x0110;    // an empty table of 9-dot replacement glyphs
inline constexpr uint16_t kOemString = 0x0200;
inline constexpr uint16_t kVendorName = 0x0240;
inline constexpr uint16_t kProductName = 0x0260;
inline constexpr uint16_t kProductRevision = 0x0280;
inline constexpr uint16_t kModeList = 0x0300;  // VESA mode numbers, FFFFh at the end
inline constexpr uint16_t kModeListEnd = 0x0400;
inline constexpr uint16_t kFont8x8 = 0x1000;
inline constexpr uint16_t kFont8x14 = 0x1800;
inline constexpr uint16_t kFont8x16 = 0x2600;

inline constexpr pc::FarPtr at(uint16_t offset) { return pc::FarPtr{kSegment, offset}; }
// The ROM font of a character height (8, 14 or 16).
pc::FarPtr font(int height);

// Lays the ROM out: signature, fonts and the window function's code. The
// VESA parts come with their BIOS (write_vesa_strings, write_mode_list).
void install(Memory& memory);
void write_vesa_strings(Memory& memory);
void write_mode_list(Memory& memory, std::span<const uint16_t> modes);

}  // namespace video_rom
}  // namespace host
