// The settings file laid over a block of defaults when the driver starts.
// Whatever the file holds, the driver starts: it takes what it can use and
// keeps the default for the rest, and the outcome says what was left out so
// that the caller can warn about it in its own words.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "driver/block_layout.h"

namespace driver {

struct SettingsFileOutcome {
  bool short_file = false;  // fewer than 528 bytes: what is missing keeps its default
  bool long_file = false;   // more: only the first 528 count
  uint16_t refused = 0;     // bit i: setting byte i was out of its range, its default kept
  std::array<uint8_t, kSettingBytes> file_values{};  // what the file held at each setting byte

  bool refused_byte(std::size_t offset) const { return (refused >> offset & 1) != 0; }
  int refused_count() const {
    int n = 0;
    for (std::size_t i = 0; i < kSettingBytes; ++i) n += refused_byte(i) ? 1 : 0;
    return n;
  }
  bool clean() const { return !short_file && !long_file && refused == 0; }
};

// The warning about a setting byte the file held outside its range, in the
// same words from every driver: "byte 2 (virtual button) holds 9, outside
// 1-4; using 2". Each driver puts its own name and the file's before it.
struct RefusedByteWarning {
  std::array<char, 96> text{};
  std::size_t size = 0;
  std::string_view view() const { return std::string_view(text.data(), size); }
};
RefusedByteWarning refused_byte_warning(const SettingsFileOutcome& outcome, std::size_t offset);

// `bytes` is the file's start (more than 528 bytes are ignored), `file_size`
// its whole length. A setting byte counts only within its range, a
// calibration record only whole (a cut record would pair new edges with old
// ones). `block` holds the defaults before.
SettingsFileOutcome lay_settings_file(Block block, std::span<const uint8_t> bytes, uint32_t file_size);

}  // namespace driver
