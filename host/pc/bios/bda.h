// The BIOS data area at 0040:0000: where the BIOS keeps the video, keyboard
// and timer state that DOS programs read directly.
#pragma once

#include <cstdint>

namespace host {

class Memory;

namespace bda {

inline constexpr uint32_t kBase = 0x400;  // linear address of 0040:0000

// Offsets within segment 0040h.
inline constexpr uint16_t kEquipment = 0x10;     // word: installed hardware
inline constexpr uint16_t kMemorySizeKb = 0x13;  // word
inline constexpr uint16_t kShiftFlags = 0x17;    // byte
inline constexpr uint16_t kShiftFlags2 = 0x18;   // byte
inline constexpr uint16_t kKeyHead = 0x1A;       // word: offset of the next key to read
inline constexpr uint16_t kKeyTail = 0x1C;       // word: offset where the next key goes
inline constexpr uint16_t kKeyBuffer = 0x1E;     // 16 words
inline constexpr uint16_t kKeyBufferEnd = 0x3E;
inline constexpr uint16_t kVideoMode = 0x49;     // byte
inline constexpr uint16_t kColumns = 0x4A;       // word
inline constexpr uint16_t kPageSize = 0x4C;      // word, bytes of one display page
inline constexpr uint16_t kPageOffset = 0x4E;    // word, start of the active page in video memory
inline constexpr uint16_t kCursorPos = 0x50;     // 8 words: column low, row high
inline constexpr uint16_t kCursorShape = 0x60;   // word: end line low, start line high
inline constexpr uint16_t kActivePage = 0x62;    // byte
inline constexpr uint16_t kCrtcPort = 0x63;      // word: 3D4h colour, 3B4h mono
inline constexpr uint16_t kModeControl = 0x65;   // byte: the CGA mode control value
inline constexpr uint16_t kCgaPalette = 0x66;    // byte
inline constexpr uint16_t kTicks = 0x6C;         // dword: ticks since midnight
inline constexpr uint16_t kMidnight = 0x70;      // byte: non-zero once midnight passed
inline constexpr uint16_t kKeyBufferStart = 0x80;  // word
inline constexpr uint16_t kKeyBufferLimit = 0x82;  // word
inline constexpr uint16_t kRowsMinus1 = 0x84;    // byte
inline constexpr uint16_t kCharHeight = 0x85;    // word
inline constexpr uint16_t kVideoControl = 0x87;  // byte: bit 7 = memory kept at the last mode set
inline constexpr uint16_t kVideoSwitches = 0x88; // byte
inline constexpr uint16_t kVgaFlags = 0x89;      // byte

inline constexpr uint32_t kTicksPerDay = 0x1800B0;

constexpr uint32_t at(uint16_t offset) { return kBase + offset; }

// The state a BIOS leaves at power-on, before the first video mode is set.
void init(Memory& memory, bool colour_display);

}  // namespace bda
}  // namespace host
