// The driver's setting block as the control panel reads it at start-up and
// writes it into the settings file at exit. The layout is the driver's
// (driver/block_layout.h):
//
//   0-11     one byte per setting (P_SERIALPO ... P_CALIBMOD)
//   12-527   43 calibration records of six signed 16-bit words, little-endian
//   528-539  not used by the panel
//   540-667  path of the driver's settings file, ending at the first byte 0
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "driver/block_layout.h"
#include "state/state.h"

namespace panel {

inline constexpr std::size_t kSettingBytes = driver::kSettingBytes;
inline constexpr std::size_t kSettingsFileBytes = driver::kSettingsFileBytes;  // 528
inline constexpr std::size_t kPathOffset = driver::kPathOffset;
inline constexpr std::size_t kPathBytes = driver::kPathAreaBytes;

static_assert(State::P_INF_SIZE == driver::kBlockBytes && State::P_INI_LEN == driver::kPathOffset,
              "the panel's copy of the block has the driver's layout");
static_assert(kVideoModeRows == driver::kRecordCount, "one calibration record per video-mode row");

// Block bytes 0-11 into the twelve setting variables.
void decode_setting_bytes(State& s);
// The 43 calibration records of the block into A_CALIBRAT.
void decode_calibration_records(State& s);
// The settings file: the setting variables and A_CALIBRAT, each value as its
// low 8 (settings) or 16 (records) bits.
void encode_settings_file(const State& s, std::span<uint8_t, kSettingsFileBytes> out);
// The settings file's path from the block's path area; empty when it starts with 0.
std::string_view settings_file_path(const State& s);

}  // namespace panel
