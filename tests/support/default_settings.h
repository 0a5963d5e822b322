// The first 528 bytes of a driver block (the settings file's layout) as a
// freshly installed driver has them: the default calibration record in all
// 43 places, with the twelve setting bytes a test gives.
#pragma once

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <vector>

namespace test_support {

inline constexpr std::initializer_list<uint8_t> kDefaultSettings = {1, 3, 1, 2, 64, 1, 4, 10, 10, 4, 0, 0};

inline std::vector<uint8_t> default_settings(std::initializer_list<uint8_t> settings = kDefaultSettings) {
  std::vector<uint8_t> bytes(528, 0);
  std::copy(settings.begin(), settings.end(), bytes.begin());
  const int16_t record[6] = {0, 0, 512, 512, 1023, 1023};
  for (size_t r = 0; r < 43; ++r)
    for (size_t v = 0; v < 6; ++v) {
      bytes[12 + r * 12 + v * 2] = static_cast<uint8_t>(record[v]);
      bytes[12 + r * 12 + v * 2 + 1] = static_cast<uint8_t>(record[v] >> 8);
    }
  return bytes;
}

}  // namespace test_support
