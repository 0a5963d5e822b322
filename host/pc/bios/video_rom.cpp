#include "host/pc/bios/video_rom.h"

#include <algorithm>
#include <string_view>

#include "host/pc/bios/rom_fonts.h"
#include "host/pc/machine/memory.h"

namespace host::video_rom {

namespace {

// The ROM cannot be written through Memory::write8, so the BIOS lays it
// out in RAM directly, as the ROM chip would hold it.
void put(Memory& memory, uint16_t offset, std::span<const uint8_t> bytes) {
  uint8_t* to = memory.ram(at(offset).linear());
  std::copy(bytes.begin(), bytes.end(), to);
}

void put_string(Memory& memory, uint16_t offset, std::string_view text) {
  uint8_t* to = memory.ram(at(offset).linear());
  std::copy(text.begin(), text.end(), to);
  to[text.size()] = 0;
}

constexpr uint8_t kSignature[] = {0x55, 0xAA, 0x40};                    // 32 KB option ROM
constexpr uint8_t kWindowCode[] = {0xB8, 0x05, 0x4F, 0xCD, 0x10, 0xCB};  // MOV AX,4F05h; INT 10h; RETF

}  // namespace

pc::FarPtr font(int height) {
  switch (height) {
    case 8: return at(kFont8x8);
    case 14: return at(kFont8x14);
    default: return at(kFont8x16);
  }
}

void install(Memory& memory) {
  put(memory, 0, kSignature);
  put(memory, kWindowFunction, kWindowCode);
  *memory.ram(at(kNoAlternates).linear()) = 0;
  put(memory, kFont8x8, kRomFont8x8);
  put(memory, kFont8x14, kRomFont8x14);
  put(memory, kFont8x16, kRomFont8x16);
}

void write_vesa_strings(Memory& memory) {
  put_string(memory, kOemString, "Emulated PC SVGA");
  put_string(memory, kVendorName, "Emulated PC");
  put_string(memory, kProductName, "SVGA with banked windows");
  put_string(memory, kProductRevision, "1.0");
}

void write_mode_list(Memory& memory, std::span<const uint16_t> modes) {
  constexpr size_t kRoom = (kModeListEnd - kModeList) / 2 - 1;  // keeping a word for the end mark
  uint8_t* to = memory.ram(at(kModeList).linear());
  const size_t n = std::min(modes.size(), kRoom);
  for (size_t i = 0; i <= n; ++i) {
    const uint16_t word = i < n ? modes[i] : 0xFFFF;
    to[2 * i] = static_cast<uint8_t>(word);
    to[2 * i + 1] = static_cast<uint8_t>(word >> 8);
  }
}

}  // namespace host::video_rom
