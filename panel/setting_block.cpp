/*
 * Translates between the driver's raw setting block and the panel's variables, in both directions.
 * Decoding reads P_INF_DATA, which must have been filled from the driver first; encoding reads the
 * variables, so changes made in the panel reach the file while the raw block stays as it was.
 */
#include "panel/setting_block.h"

#include <array>

namespace panel {

namespace {

// The setting variables in block order: one table for reading and writing.
constexpr std::array<int16_t State::*, kSettingBytes> kSettingFields{
    &State::P_SERIALPO, &State::P_BAUDRATE, &State::P_VIRTUALB, &State::P_FEEDBACK,
    &State::P_SENSITIV, &State::P_CURSORSU, &State::P_ACCELERA, &State::P_MOUSEHSP,
    &State::P_MOUSEVSP, &State::P_CALIBRAT, &State::P_PANELDIR, &State::P_CALIBMOD,
};
// Only the two ends of the order are checked here. An entry moved within the table would still
// compile and would swap settings in both reading and writing.
static_assert(driver::kSerialPort == 0 && driver::kCalibrationMode == kSettingBytes - 1);
static_assert(std::tuple_size_v<CalibrationRecord> * 2 == driver::kRecordBytes);

driver::ConstBlock block_of(const State& s) { return driver::ConstBlock{s.P_INF_DATA}; }

}  // namespace

void decode_setting_bytes(State& s) {
  for (std::size_t k = 0; k < kSettingBytes; ++k) s.*kSettingFields[k] = s.P_INF_DATA[k];
}

// The words one by one, at the driver's offsets: smaller in the program
// than going through whole records.
void decode_calibration_records(State& s) {
  // Record rows count from 1 but A_CALIBRAT from 0: row 1 starts at byte 12 and goes to index 0,
  // row 43 to index 42.
  for (int row = 1; row <= driver::kRecordCount; ++row) {
    const uint8_t* at = s.P_INF_DATA.data() + driver::record_offset(row);
    for (std::size_t v = 0; v < s.A_CALIBRAT[0].size(); ++v)
      s.A_CALIBRAT[static_cast<std::size_t>(row - 1)][v] = driver::read_word(at + 2 * v);
  }
}

void encode_settings_file(const State& s, std::span<uint8_t, kSettingsFileBytes> out) {
  for (std::size_t k = 0; k < kSettingBytes; ++k) out[k] = static_cast<uint8_t>(s.*kSettingFields[k]);
  for (int row = 1; row <= driver::kRecordCount; ++row) {
    uint8_t* at = out.data() + driver::record_offset(row);
    for (std::size_t v = 0; v < s.A_CALIBRAT[0].size(); ++v)
      driver::write_word(at + 2 * v, s.A_CALIBRAT[static_cast<std::size_t>(row - 1)][v]);
  }
}

std::string_view settings_file_path(const State& s) { return driver::settings_path(block_of(s)); }

}  // namespace panel
