/*
 * Lays a settings file over a block of defaults and words the warning for a refused byte. Setting
 * bytes are checked for range, calibration records only for being complete. The outcome keeps the
 * refused values, since the block does not.
 */
#include "driver/settings_from_file.h"

namespace driver {

namespace {

void append(RefusedByteWarning& w, std::string_view s) {
  // Text past the array's 96 characters is dropped.
  for (char c : s)
    if (w.size < w.text.size()) w.text[w.size++] = c;
}

void append(RefusedByteWarning& w, unsigned n) {
  char digits[10];
  std::size_t count = 0;
  // Digits come out lowest first, 205 as 5, 0, 2, and are appended from the back; 0 still gives
  // one digit.
  do {
    digits[count++] = static_cast<char>('0' + n % 10);
    n /= 10;
  } while (n != 0);
  while (count > 0) append(w, std::string_view(&digits[--count], 1));
}

}  // namespace

RefusedByteWarning refused_byte_warning(const SettingsFileOutcome& outcome, std::size_t offset) {
  const SettingRule& rule = kSettingRules[offset];
  RefusedByteWarning w;
  append(w, "byte ");
  append(w, static_cast<unsigned>(offset));
  append(w, " (");
  append(w, rule.name);
  append(w, ") holds ");
  append(w, unsigned{outcome.file_values[offset]});
  append(w, ", outside ");
  append(w, unsigned{rule.min});
  append(w, "-");
  append(w, unsigned{rule.max});
  append(w, "; using ");
  append(w, unsigned{rule.fallback});
  return w;
}

SettingsFileOutcome lay_settings_file(Block block, std::span<const uint8_t> bytes, uint32_t file_size) {
  SettingsFileOutcome outcome;
  outcome.short_file = file_size < kSettingsFileBytes;
  outcome.long_file = file_size > kSettingsFileBytes;
  // The record loop is bounded by this length alone, so the cut keeps its writes within the first
  // 528 bytes.
  if (bytes.size() > kSettingsFileBytes) bytes = bytes.first(kSettingsFileBytes);

  for (std::size_t i = 0; i < kSettingBytes && i < bytes.size(); ++i) {
    outcome.file_values[i] = bytes[i];
    if (setting_valid(i, bytes[i]))
      block[i] = bytes[i];
    else
      outcome.refused = static_cast<uint16_t>(outcome.refused | 1u << i);
  }
  for (std::size_t at = kRecordsOffset; at + kRecordBytes <= bytes.size(); at += kRecordBytes)
    for (std::size_t i = 0; i < kRecordBytes; ++i) block[at + i] = bytes[at + i];
  return outcome;
}

}  // namespace driver
