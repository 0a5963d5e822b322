// A driver setting block to start the control panel with, the way out of
// its main menu, and the pieces of a run the panel tests look at.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "tests/device/emulated_pc_fixture.h"
#include "tests/device/screen_steps.h"

namespace panel_test {

// The main screen stands ("Save & Exit" is current at first), then `key`:
// Esc, or Enter on "Save & Exit", the two ways a user leaves the program.
inline std::vector<core_test::Step> leave_with(const char* key = "Esc") {
  return {core_test::when_shown("Save & Exit"), core_test::key(key)};
}

inline constexpr size_t kBlockBytes = 668;
inline constexpr size_t kFileBytes = 528;

// A block whose every field is told apart: settings 1..12-ish, records with
// negative and large values, the spare bytes 528-539 marked, and `path`.
inline std::vector<uint8_t> sample_block(std::string_view path = "C:\\QMPS2.INI") {
  std::vector<uint8_t> block(kBlockBytes, 0);
  const uint8_t settings[12] = {7, 3, 2, 4, 200, 1, 3, 9, 20, 4, 5, 1};
  std::copy(std::begin(settings), std::end(settings), block.begin());
  for (size_t i = 12; i < kFileBytes; ++i) block[i] = static_cast<uint8_t>(i * 37 + 11);
  block[12] = 0xFE;  // record 1, X1 = -2
  block[13] = 0xFF;
  for (size_t i = kFileBytes; i < 540; ++i) block[i] = 0xAB;
  std::copy(path.begin(), path.end(), block.begin() + 540);
  return block;
}

inline std::vector<uint8_t> first_bytes(const std::vector<uint8_t>& block, size_t n = kFileBytes) {
  return std::vector<uint8_t>(block.begin(), block.begin() + static_cast<std::ptrdiff_t>(n));
}

inline std::vector<uint8_t> file_bytes(const std::filesystem::path& file) {
  const std::vector<unsigned char> raw = test_support::read_file(file);
  return std::vector<uint8_t>(raw.begin(), raw.end());
}

// The banner the control panel writes with the default OEM name.
inline std::string banner(std::string_view title = "TouchScreen - DOS Glidex Control Panel Version 7.2.PS2") {
  return "\r\n\r\n" + std::string(title) + "\r\n" + std::string(79, '-') + "\r\n";
}

}  // namespace panel_test
