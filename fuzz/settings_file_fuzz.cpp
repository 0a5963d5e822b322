// The driver's settings file: whatever it holds, the block keeps its layout,
// a setting byte the loader took is within its range, and a refused one keeps
// its default. The first input byte picks how much longer than the data the
// file claims to be, as a loader that read only the file's start would say.
#include <array>
#include <cstdint>
#include <sstream>

#include "driver/settings_from_file.h"
#include "host/touch/settings_file.h"

namespace {

constexpr uint8_t kDefault = 0xA5;  // no setting's valid value: a byte that changed came from the file

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const uint32_t extra = data[0] & 0x80 ? data[0] & 0x7F : 0;
  const std::span<const uint8_t> file(data + 1, size - 1);
  const auto file_size = static_cast<uint32_t>(file.size() + extra);

  std::array<uint8_t, driver::kBlockBytes> block;
  block.fill(kDefault);
  const driver::SettingsFileOutcome outcome = driver::lay_settings_file(driver::Block{block}, file, file_size);
  if (outcome.short_file != (file_size < driver::kSettingsFileBytes)) __builtin_trap();
  if (outcome.long_file != (file_size > driver::kSettingsFileBytes)) __builtin_trap();
  for (size_t i = 0; i < driver::kSettingBytes; ++i) {
    const bool in_file = i < file.size();
    if (outcome.refused_byte(i) && (!in_file || block[i] != kDefault)) __builtin_trap();
    if (!outcome.refused_byte(i) && in_file && block[i] != file[i]) __builtin_trap();
  }
  for (size_t i = driver::kSettingsFileBytes; i < block.size(); ++i)
    if (block[i] != kDefault) __builtin_trap();  // the spare bytes and the path are not the file's

  block.fill(kDefault);
  std::ostringstream warnings;
  host::touch::decode_settings(file, file_size, driver::Block{block}, "QMPS2.INI", warnings);
  if (outcome.clean() != warnings.str().empty()) __builtin_trap();
  return 0;
}
