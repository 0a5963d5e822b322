#include "panel/setting_block.h"

#include <algorithm>
#include <array>

#include "device/byte_words.h"

namespace panel {

namespace {

// The setting variables in block order: one table for reading and writing.
constexpr std::array<int16_t State::*, kSettingBytes> kSettingFields{
    &State::P_SERIALPO, &State::P_BAUDRATE, &State::P_VIRTUALB, &State::P_FEEDBACK,
    &State::P_SENSITIV, &State::P_CURSORSU, &State::P_ACCELERA, &State::P_MOUSEHSP,
    &State::P_MOUSEVSP, &State::P_CALIBRAT, &State::P_PANELDIR, &State::P_CALIBMOD,
};

}  // namespace

void decode_setting_bytes(State& s) {
  for (std::size_t k = 0; k < kSettingBytes; ++k) s.*kSettingFields[k] = s.P_INF_DATA[k];
}

void decode_calibration_records(State& s) {
  for (std::size_t row = 0; row < kVideoModeRows; ++row)
    for (std::size_t v = 0; v < s.A_CALIBRAT[row].size(); ++v)
      s.A_CALIBRAT[row][v] = word_at(s.P_INF_DATA, kRecordsOffset + row * kRecordBytes + 2 * v);
}

void encode_settings_file(const State& s, std::span<uint8_t, kSettingsFileBytes> out) {
  for (std::size_t k = 0; k < kSettingBytes; ++k) out[k] = static_cast<uint8_t>(s.*kSettingFields[k]);
  for (std::size_t row = 0; row < kVideoModeRows; ++row)
    for (std::size_t v = 0; v < s.A_CALIBRAT[row].size(); ++v)
      put_word(out, kRecordsOffset + row * kRecordBytes + 2 * v, static_cast<uint16_t>(s.A_CALIBRAT[row][v]));
}

std::string_view settings_file_path(const State& s) {
  const auto* begin = s.P_INF_DATA.data() + kPathOffset;
  const auto* end = std::find(begin, begin + kPathBytes, uint8_t{0});
  return std::string_view(reinterpret_cast<const char*>(begin), static_cast<std::size_t>(end - begin));
}

}  // namespace panel
