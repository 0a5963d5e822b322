/*
 * Reads and writes calibration records in the block's byte layout and fills a block with its
 * defaults.
 */
#include "host/touch/setting_block.h"

#include <algorithm>

namespace host::touch {

CalibrationRecord read_record(ConstBlock block, int row) {
  // The row is not checked and must be 1 to 43: row 1 starts at byte 12, row 43 at 516.
  const uint8_t* at = block.data() + record_offset(row);
  return CalibrationRecord{read_word(at), read_word(at + 2), read_word(at + 4),
                           read_word(at + 6), read_word(at + 8), read_word(at + 10)};
}

void write_record(Block block, int row, const CalibrationRecord& record) {
  uint8_t* at = block.data() + record_offset(row);
  write_word(at, record.x1);
  write_word(at + 2, record.y1);
  write_word(at + 4, record.x2);
  write_word(at + 6, record.y2);
  write_word(at + 8, record.x3);
  write_word(at + 10, record.y3);
}

void fill_default_block(Block block) {
  // Zeroing comes first: it clears the spare bytes and ends the path, whose 12 characters are
  // copied without a terminator.
  std::fill(block.begin(), block.end(), uint8_t{0});
  for (size_t i = 0; i < kSettingBytes; ++i) block[i] = kSettingRules[i].fallback;
  for (int row = 1; row <= kRecordCount; ++row) write_record(block, row, CalibrationRecord{});
  std::copy(kSettingsDosPath.begin(), kSettingsDosPath.end(), block.begin() + kPathOffset);
}

}  // namespace host::touch
