#include "dos/test_driver_block.h"

#include <array>

namespace dos::test_driver {

namespace {

struct Rule {
  uint8_t min, max, fallback;
};

// Range and default of each setting byte. Serial port, baud rate and
// sensitivity are carried unchanged; record 4 is the row of video mode 03h.
constexpr std::array<Rule, kSettingBytes> kRules{{
    {0, 255, 1},   // serial port
    {0, 255, 3},   // baud rate
    {1, 4, 1},     // virtual button: stream mode
    {1, 4, 2},     // feedback sound: touch on only
    {0, 255, 64},  // sensitivity
    {1, 3, 1},     // cursor support
    {1, 4, 4},     // acceleration
    {1, 20, 10},   // horizontal speed
    {1, 20, 10},   // vertical speed
    {1, 43, 4},    // calibration record in force
    {0, 7, 0},     // panel direction
    {0, 1, 0},     // calibration mode
}};

// The default record: raw 0, 512 and 1023 at the left (top) edge, the middle
// and the right (bottom) edge, X and Y alike.
constexpr std::array<int16_t, 6> kDefaultRecord{0, 0, 512, 512, 1023, 1023};

constexpr bool valid(size_t offset, unsigned value) {
  return value >= kRules[offset].min && value <= kRules[offset].max;
}

void put_word(uint8_t* at, uint16_t value) {
  at[0] = static_cast<uint8_t>(value);
  at[1] = static_cast<uint8_t>(value >> 8);
}

uint16_t set_byte(Block block, size_t offset, uint16_t value) {
  // The whole 16-bit value must lie in range: a stray high byte is refused,
  // not cut off.
  if (!valid(offset, value)) return kCommandRefused;
  block[offset] = static_cast<uint8_t>(value);
  return kCommandDone;
}

// Byte 9 names the record; a spoilt byte falls back to the default row
// rather than reaching outside the records.
size_t record_in_force_offset(Block block) {
  const uint8_t row = block[kRecordInForce];
  const unsigned in_force = valid(kRecordInForce, row) ? row : kRules[kRecordInForce].fallback;
  return kRecordsOffset + (in_force - 1) * kRecordBytes;
}

}  // namespace

void fill_defaults(Block block, std::string_view path) {
  for (uint8_t& b : block) b = 0;
  for (size_t i = 0; i < kSettingBytes; ++i) block[i] = kRules[i].fallback;
  for (int record = 0; record < kRecordCount; ++record)
    for (size_t v = 0; v < kDefaultRecord.size(); ++v)
      put_word(&block[kRecordsOffset + record * kRecordBytes + 2 * v], static_cast<uint16_t>(kDefaultRecord[v]));
  const size_t length = path.size() < kPathBytes ? path.size() : kPathBytes - 1;
  for (size_t i = 0; i < length; ++i) block[kPathOffset + i] = static_cast<uint8_t>(path[i]);
}

FileOutcome apply_file(Block block, std::span<const uint8_t> bytes, uint32_t file_size) {
  FileOutcome outcome;
  outcome.short_file = file_size < kFileBytes;
  outcome.long_file = file_size > kFileBytes;
  if (bytes.size() > kFileBytes) bytes = bytes.first(kFileBytes);

  for (size_t i = 0; i < kSettingBytes && i < bytes.size(); ++i) {
    if (valid(i, bytes[i]))
      block[i] = bytes[i];
    else
      ++outcome.refused_bytes;
  }
  for (size_t at = kRecordsOffset; at + kRecordBytes <= bytes.size(); at += kRecordBytes)
    for (size_t i = 0; i < kRecordBytes; ++i) block[at + i] = bytes[at + i];
  return outcome;
}

uint16_t apply_command(Block block, uint16_t code, uint16_t value1, uint16_t value2, uint16_t value3) {
  switch (code) {
    case 1: return set_byte(block, 2, value1);
    case 2: return set_byte(block, 3, value1);
    case 3: return set_byte(block, 4, value1);
    case 4: return set_byte(block, 5, value1);
    case 5: {
      const uint8_t horizontal = static_cast<uint8_t>(value1 >> 8);
      const uint8_t vertical = static_cast<uint8_t>(value1);
      if (!valid(7, horizontal) || !valid(8, vertical)) return kCommandRefused;
      block[7] = horizontal;
      block[8] = vertical;
      return kCommandDone;
    }
    case 6: return set_byte(block, 6, value1);
    case 7:
    case 9: return set_byte(block, kRecordInForce, value1);
    case 10: return set_byte(block, 10, value1);
    case 11:
    case 12: {
      // X values at offsets 0, 4, 8 of the record, Y values at 2, 6, 10.
      uint8_t* record = &block[record_in_force_offset(block)] + (code == 11 ? 0 : 2);
      put_word(record, value1);
      put_word(record + 4, value2);
      put_word(record + 8, value3);
      return kCommandDone;
    }
    case 13: return set_byte(block, 11, value1);
    default: return kCommandUnknown;
  }
}

RawSample raw_from_pointer(uint16_t x, uint16_t y, uint16_t buttons, uint16_t width, uint16_t height) {
  const auto spread = [](uint16_t position, uint16_t extent) -> uint16_t {
    if (extent < 2) return 0;
    const uint32_t last = extent - 1u;
    const uint32_t p = position > last ? last : position;  // a position past the edge is the edge
    return static_cast<uint16_t>((p * 1023u + last / 2) / last);
  };
  return RawSample{spread(x, width), spread(y, height), static_cast<uint16_t>((buttons & 1) != 0 ? 8 : 0)};
}

Extent pointer_extent(uint8_t mode, uint16_t columns, uint8_t last_row) {
  switch (mode & 0x7F) {
    case 0x04: case 0x05: case 0x06: case 0x0D: case 0x0E: case 0x13: return Extent{640, 200};
    case 0x0F: case 0x10: return Extent{640, 350};
    case 0x11: case 0x12: return Extent{640, 480};
    default: break;
  }
  // A BIOS that never set the rows byte leaves 0 there: 25 rows then.
  const unsigned rows = last_row == 0 ? 25u : last_row + 1u;
  if (columns == 0) columns = 80;
  const unsigned per_column = columns <= 40 ? 16u : 8u;
  return Extent{static_cast<uint16_t>(columns * per_column), static_cast<uint16_t>(rows * 8)};
}

}  // namespace dos::test_driver
