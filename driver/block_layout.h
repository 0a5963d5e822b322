// The touch driver's setting block: the one layout that the driver (the
// simulated one on the host, the resident test driver on DOS) and the
// control panel agree on. 668 bytes in PC memory:
//
//   0-11     one byte per setting (SettingByte below)
//   12-527   43 calibration records of six signed 16-bit words, little-endian
//   528-539  spare, 0
//   540-667  DOS path of the settings file, ending at the first byte 0
//
// The settings file is the block's first 528 bytes.
//
// Freestanding: no heap, no exceptions, no library beyond header-only
// pieces, so that it builds for DOS as it does for the host.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace driver {

inline constexpr std::size_t kSettingAreaBytes = 540;
inline constexpr std::size_t kPathAreaBytes = 128;
inline constexpr std::size_t kBlockBytes = kSettingAreaBytes + kPathAreaBytes;  // 668
inline constexpr std::size_t kSettingBytes = 12;
inline constexpr std::size_t kRecordsOffset = 12;
inline constexpr std::size_t kRecordBytes = 12;
inline constexpr int kRecordCount = 43;
inline constexpr std::size_t kSettingsFileBytes = kRecordsOffset + kRecordCount * kRecordBytes;  // 528
inline constexpr std::size_t kPathOffset = kSettingAreaBytes;

inline constexpr std::string_view kSettingsFileName = "QMPS2.INI";
inline constexpr std::string_view kSettingsDosPath = "C:\\QMPS2.INI";

using Block = std::span<uint8_t, kBlockBytes>;
using ConstBlock = std::span<const uint8_t, kBlockBytes>;
// The settings file's bytes: the block's start.
using SettingsImage = std::span<uint8_t, kSettingsFileBytes>;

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
// Virtual button (byte 2):
inline constexpr uint8_t kStreamMode = 1, kLiftOffMode = 2, kTouchDownMode = 3, kDragDropMode = 4;
// Feedback sound (byte 3):
inline constexpr uint8_t kSilence = 1, kTouchOnOnly = 2, kLiftOffOnly = 3, kTouchOnAndLiftOff = 4;
// Cursor support (byte 5):
inline constexpr uint8_t kEnhanceCursor = 1, kStandardCursor = 2, kUndisplayCursor = 3;
// Acceleration (byte 6): three profiles, and none.
inline constexpr uint8_t kSlowProfile = 1, kMediumProfile = 2, kFastProfile = 3, kNoAcceleration = 4;
// Speeds (bytes 7 and 8): 1-20 in steps of 5 percent; 20 is full speed.
inline constexpr uint8_t kFullSpeed = 20;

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
    {"cursor support", 1, 3, kEnhanceCursor},
    {"acceleration", 1, 4, kNoAcceleration},
    {"horizontal speed", 1, 20, 10},
    {"vertical speed", 1, 20, 10},
    {"calibration record in force", 1, 43, 4},  // the row of video mode 03h
    {"panel direction", 0, 7, 0},
    {"calibration mode", 0, 1, 0},
}};

inline constexpr bool setting_valid(std::size_t offset, unsigned value) {
  return value >= kSettingRules[offset].min && value <= kSettingRules[offset].max;
}

// A setting byte as the driver acts on it: the block lives in PC memory
// where anything may write, so a spoilt byte counts as its default.
inline uint8_t setting_in_force(ConstBlock block, SettingByte offset) {
  const uint8_t value = block[offset];
  return setting_valid(offset, value) ? value : kSettingRules[offset].fallback;
}

// Raw values at the left/top edge, the middle and the right/bottom edge.
struct CalibrationRecord {
  int16_t x1 = 0, y1 = 0, x2 = 512, y2 = 512, x3 = 1023, y3 = 1023;
  friend bool operator==(const CalibrationRecord&, const CalibrationRecord&) = default;
};

// Records are numbered 1..43 like the rows of the video-mode table.
constexpr std::size_t record_offset(int row) {
  return kRecordsOffset + static_cast<std::size_t>(row - 1) * kRecordBytes;
}
CalibrationRecord read_record(ConstBlock block, int row);
void write_record(SettingsImage image, int row, const CalibrationRecord& record);
inline void write_record(Block block, int row, const CalibrationRecord& record) {
  write_record(block.first<kSettingsFileBytes>(), row, record);
}
// The row whose record is in force (byte 9); a spoilt byte falls back to
// the default row rather than reaching outside the records.
inline int record_in_force(ConstBlock block) { return setting_in_force(block, kRecordInForce); }

// Default settings, 43 records that pass raw values through, the spare
// bytes 0 and `path` in the path area (cut to 127 bytes, so that a byte 0
// always ends it).
void fill_default_block(Block block, std::string_view path = kSettingsDosPath);

// The settings file's path from the path area: up to the first byte 0.
std::string_view settings_path(ConstBlock block);

// Little-endian 16-bit words inside the block.
inline int16_t read_word(const uint8_t* at) { return static_cast<int16_t>(at[0] | (at[1] << 8)); }
inline void write_word(uint8_t* at, int16_t value) {
  at[0] = static_cast<uint8_t>(value);
  at[1] = static_cast<uint8_t>(static_cast<uint16_t>(value) >> 8);
}

}  // namespace driver
