// Little-endian 16-bit words in the programs' byte buffers (driver samples,
// pointer state, the setting block).
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

constexpr int16_t word_at(std::span<const uint8_t> bytes, std::size_t offset) {
  return static_cast<int16_t>(bytes[offset] | (bytes[offset + 1] << 8));
}

constexpr void put_word(std::span<uint8_t> bytes, std::size_t offset, uint16_t value) {
  bytes[offset] = static_cast<uint8_t>(value);
  bytes[offset + 1] = static_cast<uint8_t>(value >> 8);
}
