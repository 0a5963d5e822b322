/*
 * Lays the file's usable bytes over the defaults already in the block, settings singly and records
 * whole, and reports what was left out.
 */
#include "driver/settings_from_file.h"

namespace driver {

SettingsFileOutcome lay_settings_file(Block block, std::span<const uint8_t> bytes, uint32_t file_size) {
  SettingsFileOutcome outcome;
  outcome.short_file = file_size < kSettingsFileBytes;
  outcome.long_file = file_size > kSettingsFileBytes;
  if (bytes.size() > kSettingsFileBytes) bytes = bytes.first(kSettingsFileBytes);

  for (std::size_t i = 0; i < kSettingBytes && i < bytes.size(); ++i) {
    outcome.file_values[i] = bytes[i];
    if (setting_valid(i, bytes[i]))
      block[i] = bytes[i];
    else
      outcome.refused = static_cast<uint16_t>(outcome.refused | 1u << i);
  }
  // With 30 bytes the record at 12 ends at 24 and is copied; the next would end at 36 and is
  // skipped.
  for (std::size_t at = kRecordsOffset; at + kRecordBytes <= bytes.size(); at += kRecordBytes)
    for (std::size_t i = 0; i < kRecordBytes; ++i) block[at + i] = bytes[at + i];
  return outcome;
}

}  // namespace driver
