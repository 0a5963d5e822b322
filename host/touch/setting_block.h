// The driver's setting block as it lies in PC memory (668 bytes): the
// 540-byte setting area (twelve setting bytes, 43 calibration records of six
// signed 16-bit little-endian values, 12 spare bytes) and the 128-byte path
// area with the DOS path of the settings file. Its first 528 bytes are also
// the layout of the settings file.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace host::touch {

inline constexpr size_t kSettingAreaBytes = 540;
inline constexpr size_t kPathAreaBytes = 128;
inline constexpr size_t kBlockBytes = kSettingAreaBytes + kPathAreaBytes;  // 668
inline constexpr size_t kSettingBytes = 12;
inline constexpr size_t kRecordsOffset = 12;
inline constexpr size_t kRecordBytes = 12;
inline constexpr int kRecordCount = 43;
inline constexpr size_t kSettingsFileBytes = kRecordsOffset + kRecordCount * kRecordBytes;  // 528
inline constexpr size_t kPathOffset = kSettingAreaBytes;

inline constexpr std::string_view kSettingsFileName = "QMPS2.INI";
inline constexpr std::string_view kSettingsDosPath = "C:\\QMPS2.INI";

using Block = std::span<uint8_t, kBlockBytes>;
using ConstBlock = std::span<const uint8_t, kBlockBytes>;

// Offsets of the setting bytes.
enum SettingByte : uint8_t {
  kSerialPort = 0,
  kBaudRate = 1,
  kVirtualButton = 2,
  kFeedback = 3,
  kSensitivity = 4,
  kCursorSupport = 5,
  kAcceleration = 6,
  kHorizontalSpeed = 7,
  kVerticalSpeed = 8,
  kRecordInForce = 9,
  kPanelDirection = 10,
  kCalibrationMode = 11,
};

// Values of the mode bytes the driver acts on.
inline constexpr uint8_t kStreamMode = 1, kLiftOffMode = 2, kTouchDownMode = 3, kDragDropMode = 4;
inline constexpr uint8_t kSilence = 1, kTouchOnOnly = 2, kLiftOffOnly = 3, kTouchOnAndLiftOff = 4;
inline constexpr uint8_t kUndisplayCursor = 3;

// What a setting byte may hold and what it starts as.
struct SettingRule {
  std::string_view name;
  uint8_t min, max, fallback;
};

inline constexpr std::array<SettingRule, kSettingBytes> kSettingRules{{
    {"serial port", 0, 255, 1},  // carried unchanged
    {"baud rate", 0, 255, 3},    // carried unchanged
    {"virtual button", 1, 4, kStreamMode},
    {"feedback sound", 1, 4, kTouchOnOnly},
    {"sensitivity", 0, 255, 64},  // carried unchanged
    {"cursor support", 1, 3, 1},
    {"acceleration", 1, 4, 4},
    {"horizontal speed", 1, 20, 10},
    {"vertical speed", 1, 20, 10},
    {"calibration record in force", 1, 43, 4},  // the row of video mode 03h
    {"panel direction", 0, 7, 0},
    {"calibration mode", 0, 1, 0},
}};

inline constexpr bool setting_valid(size_t offset, unsigned value) {
  return value >= kSettingRules[offset].min && value <= kSettingRules[offset].max;
}

// Raw values at the left/top edge, the middle and the right/bottom edge.
struct CalibrationRecord {
  int16_t x1 = 0, y1 = 0, x2 = 512, y2 = 512, x3 = 1023, y3 = 1023;
  friend bool operator==(const CalibrationRecord&, const CalibrationRecord&) = default;
};

// Records are numbered 1..43 like the rows of the video-mode table.
constexpr size_t record_offset(int row) { return kRecordsOffset + static_cast<size_t>(row - 1) * kRecordBytes; }
CalibrationRecord read_record(ConstBlock block, int row);
// The row whose record is in force (byte 9). The block lives in PC memory
// where anything may write; a spoilt byte falls back to the default row
// rather than reaching outside the records.
inline int record_in_force(ConstBlock block) {
  const uint8_t row = block[kRecordInForce];
  return setting_valid(kRecordInForce, row) ? row : kSettingRules[kRecordInForce].fallback;
}
void write_record(Block block, int row, const CalibrationRecord& record);

// Default settings, 43 identity records and the settings file's DOS path.
void fill_default_block(Block block);

// Little-endian 16-bit words inside the block.
inline int16_t read_word(const uint8_t* at) { return static_cast<int16_t>(at[0] | (at[1] << 8)); }
inline void write_word(uint8_t* at, int16_t value) {
  at[0] = static_cast<uint8_t>(value);
  at[1] = static_cast<uint8_t>(static_cast<uint16_t>(value) >> 8);
}

}  // namespace host::touch
