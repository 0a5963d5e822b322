// The setting block of the resident test driver (TOUCHDRV.EXE) and what the
// driver does with it: defaults, the settings file laid over them, setting
// commands, and raw samples made from the mouse. Plain C++ without the PC,
// so that the host can check it against the simulated driver.
//
// Block (668 bytes): twelve setting bytes, 43 calibration records of six
// signed 16-bit little-endian values, 12 spare bytes, then a 128-byte path
// area naming the settings file. The file is the block's first 528 bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace dos::test_driver {

inline constexpr size_t kBlockBytes = 668;
inline constexpr size_t kSettingBytes = 12;
inline constexpr size_t kRecordsOffset = 12;
inline constexpr size_t kRecordBytes = 12;
inline constexpr int kRecordCount = 43;
inline constexpr size_t kFileBytes = kRecordsOffset + kRecordCount * kRecordBytes;  // 528
inline constexpr size_t kPathOffset = 540;
inline constexpr size_t kPathBytes = 128;

inline constexpr std::string_view kDefaultPath = "C:\\QMPS2.INI";

using Block = std::span<uint8_t, kBlockBytes>;

// Offsets of the setting bytes the driver looks at.
inline constexpr size_t kRecordInForce = 9;

// Answers of function 8005h in AX.
inline constexpr uint16_t kCommandDone = 0;
inline constexpr uint16_t kCommandUnknown = 1;  // no such command code
inline constexpr uint16_t kCommandRefused = 2;  // a value outside its range: nothing changed

// Default settings, 43 records that pass raw values through (0, 512, 1023
// at the two edges and the middle), and `path` in the path area (cut to
// 127 bytes, so that it always ends with a byte 0).
void fill_defaults(Block block, std::string_view path);

// What laying a settings file over the defaults found.
struct FileOutcome {
  bool short_file = false;   // fewer than 528 bytes: what is missing keeps its default
  bool long_file = false;    // more: only the first 528 count
  uint8_t refused_bytes = 0; // setting bytes outside their range, left at the default
};

// `bytes` is the file's start (up to 528 bytes are read), `file_size` its
// whole length. A setting byte counts only within its range, a calibration
// record only whole.
FileOutcome apply_file(Block block, std::span<const uint8_t> bytes, uint32_t file_size);

// Function 8005h: BX code, DX value 1, CX value 2, SI value 3 (value 4 is
// unused). Codes 1-6, 7 and 9 (record in force), 10 (panel direction), 11
// and 12 (X and Y values of the record in force), 13 (calibration mode).
uint16_t apply_command(Block block, uint16_t code, uint16_t value1, uint16_t value2, uint16_t value3);

// Function 8003h from mouse function 3: the pointer position within the
// screen's extent in pointer coordinates, spread over raw values 0..1023,
// and status word 8 while the left button (the touch) is down.
struct RawSample {
  uint16_t x = 0, y = 0, status = 0;
};
RawSample raw_from_pointer(uint16_t x, uint16_t y, uint16_t buttons, uint16_t width, uint16_t height);

// The screen's extent in pointer coordinates for a BIOS video mode, as mouse
// drivers count them: 8 per text cell (16 across 40-column modes), the
// pixels of the graphics modes with 640 across the 320-pixel ones. `columns`
// and `last_row` are the BIOS data area's; other modes get the text rule.
struct Extent {
  uint16_t width = 640, height = 200;
};
Extent pointer_extent(uint8_t mode, uint16_t columns, uint8_t last_row);

}  // namespace dos::test_driver
