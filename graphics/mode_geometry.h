// Text grid, pixel size and video segment of every mode the programs set:
// modes 00h-13h, the VESA modes 100h-11Bh, and one entry for all others.
#pragma once

#include <array>
#include <cstdint>

namespace graphics {

struct ModeGeometry {
  uint8_t columns, rows;  // text grid
  uint16_t width, height;  // pixels
  uint16_t segment;        // video memory window
};

inline constexpr std::size_t kModeGeometryEntries = 49;
inline constexpr std::size_t kUnsupportedEntry = 48;

// Entry index: the mode number for 00h-13h, the mode number - 0ECh for
// 100h-11Bh (entries 20-47), the unsupported entry for every other number.
// The unsupported entry (and 08h-0Ch) has the pixel size 480 x 0 and a
// 0 x 0 grid, so that its clip rectangle holds no pixel; mode 100h has an
// 80 x 30 grid over 400 pixel rows. Both are as the program has always had them.
inline constexpr std::array<ModeGeometry, kModeGeometryEntries> kModeGeometry{{
    {40, 25, 360, 400, 0xB800},    // 00h
    {40, 25, 360, 400, 0xB800},    // 01h
    {80, 25, 720, 400, 0xB800},    // 02h
    {80, 25, 720, 400, 0xB800},    // 03h
    {40, 25, 320, 200, 0xB800},    // 04h
    {40, 25, 320, 200, 0xB800},    // 05h
    {80, 25, 640, 200, 0xB800},    // 06h
    {80, 25, 720, 400, 0xB000},    // 07h
    {0, 0, 480, 0, 0xB000},        // 08h
    {0, 0, 480, 0, 0xB000},        // 09h
    {0, 0, 480, 0, 0xB000},        // 0Ah
    {0, 0, 480, 0, 0xB000},        // 0Bh
    {0, 0, 480, 0, 0xB000},        // 0Ch
    {40, 25, 320, 200, 0xA000},    // 0Dh
    {80, 25, 640, 200, 0xA000},    // 0Eh
    {80, 25, 640, 350, 0xA000},    // 0Fh
    {80, 25, 640, 350, 0xA000},    // 10h
    {80, 30, 640, 480, 0xA000},    // 11h
    {80, 30, 640, 480, 0xA000},    // 12h
    {40, 25, 320, 200, 0xA000},    // 13h
    {80, 30, 640, 400, 0xA000},    // 100h
    {80, 30, 640, 480, 0xA000},    // 101h
    {100, 37, 800, 600, 0xA000},   // 102h
    {100, 37, 800, 600, 0xA000},   // 103h
    {128, 48, 1024, 768, 0xA000},  // 104h
    {128, 48, 1024, 768, 0xA000},  // 105h
    {160, 64, 1280, 1024, 0xA000}, // 106h
    {160, 64, 1280, 1024, 0xA000}, // 107h
    {80, 60, 720, 480, 0xB800},    // 108h
    {132, 25, 1056, 350, 0xB800},  // 109h
    {132, 43, 1056, 350, 0xB800},  // 10Ah
    {132, 50, 1056, 400, 0xB800},  // 10Bh
    {132, 60, 1056, 480, 0xB800},  // 10Ch
    {40, 25, 320, 200, 0xA000},    // 10Dh
    {40, 25, 320, 200, 0xA000},    // 10Eh
    {40, 25, 320, 200, 0xA000},    // 10Fh
    {80, 30, 640, 480, 0xA000},    // 110h
    {80, 30, 640, 480, 0xA000},    // 111h
    {80, 30, 640, 480, 0xA000},    // 112h
    {100, 37, 800, 600, 0xA000},   // 113h
    {100, 37, 800, 600, 0xA000},   // 114h
    {100, 37, 800, 600, 0xA000},   // 115h
    {128, 48, 1024, 768, 0xA000},  // 116h
    {128, 48, 1024, 768, 0xA000},  // 117h
    {128, 48, 1024, 768, 0xA000},  // 118h
    {160, 64, 1280, 1024, 0xA000}, // 119h
    {160, 64, 1280, 1024, 0xA000}, // 11Ah
    {160, 64, 1280, 1024, 0xA000}, // 11Bh
    {0, 0, 480, 0, 0xB000},        // every other mode number
}};

constexpr std::size_t mode_geometry_index(uint16_t mode) {
  if (mode <= 0x13) return mode;
  if (mode >= 0x100 && mode <= 0x11B) return static_cast<std::size_t>(mode - 0xEC);
  return kUnsupportedEntry;
}

constexpr const ModeGeometry& mode_geometry(uint16_t mode) { return kModeGeometry[mode_geometry_index(mode)]; }

}  // namespace graphics
