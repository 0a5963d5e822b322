/*
 * Moves calibration records between the block's little-endian bytes and signed words, builds the
 * default block and finds where the path ends. Both record functions rely on record_offset, which
 * checks nothing, so a row must be 1 to 43.
 */
#include "driver/block_layout.h"

namespace driver {

CalibrationRecord read_record(ConstBlock block, int row) {
  const uint8_t* at = block.data() + record_offset(row);
  return CalibrationRecord{read_word(at), read_word(at + 2), read_word(at + 4),
                           read_word(at + 6), read_word(at + 8), read_word(at + 10)};
}

void write_record(SettingsImage image, int row, const CalibrationRecord& record) {
  uint8_t* at = image.data() + record_offset(row);
  write_word(at, record.x1);
  write_word(at + 2, record.y1);
  write_word(at + 4, record.x2);
  write_word(at + 6, record.y2);
  write_word(at + 8, record.x3);
  write_word(at + 10, record.y3);
}

void fill_default_block(Block block, std::string_view path) {
  // Zeroing comes first because the spare bytes and the path's ending 0 are not written again
  // below.
  for (uint8_t& b : block) b = 0;
  for (std::size_t i = 0; i < kSettingBytes; ++i) block[i] = kSettingRules[i].fallback;
  for (int row = 1; row <= kRecordCount; ++row) write_record(block, row, CalibrationRecord{});
  const std::size_t length = path.size() < kPathAreaBytes ? path.size() : kPathAreaBytes - 1;
  for (std::size_t i = 0; i < length; ++i) block[kPathOffset + i] = static_cast<uint8_t>(path[i]);
}

std::string_view settings_path(ConstBlock block) {
  const uint8_t* begin = block.data() + kPathOffset;
  // The bound ends the scan after 128 bytes if the area has lost its 0.
  std::size_t n = 0;
  while (n < kPathAreaBytes && begin[n] != 0) ++n;
  return std::string_view(reinterpret_cast<const char*>(begin), n);
}

}  // namespace driver
