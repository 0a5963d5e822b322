// The block's defaults, records and path area.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>

#include "driver/block_layout.h"

namespace driver {
namespace {

using BlockBytes = std::array<uint8_t, kBlockBytes>;

TEST(BlockLayout, DefaultsAreWhatTheDriverShipsWith) {
  BlockBytes b;
  // Starting from a non-zero pattern exposes any byte the fill leaves unwritten; in a zeroed block
  // the checks for 0 below would pass by accident.
  b.fill(0xCC);
  fill_default_block(b);
  const std::array<uint8_t, kSettingBytes> settings{1, 3, 1, 2, 64, 1, 4, 10, 10, 4, 0, 0};
  EXPECT_TRUE(std::equal(settings.begin(), settings.end(), b.begin()));
  for (int row = 1; row <= kRecordCount; ++row)
    EXPECT_EQ(read_record(b, row), (CalibrationRecord{0, 0, 512, 512, 1023, 1023})) << "row " << row;
  for (size_t i = kSettingsFileBytes; i < kPathOffset; ++i) EXPECT_EQ(b[i], 0) << "spare byte " << i;
  EXPECT_EQ(settings_path(b), "C:\\QMPS2.INI");
  // Starts right behind the path's last character, so the terminator is checked along with the
  // rest of the area.
  for (size_t i = kPathOffset + kSettingsDosPath.size(); i < kBlockBytes; ++i) EXPECT_EQ(b[i], 0) << i;
}

TEST(BlockLayout, APathTooLongForThePathAreaIsCutAndEnded) {
  BlockBytes b{};
  fill_default_block(b, std::string(200, 'X'));
  EXPECT_EQ(b[kPathOffset + 126], 'X');
  EXPECT_EQ(b[kPathOffset + 127], 0);
  EXPECT_EQ(settings_path(b), std::string(127, 'X'));
}

// With no zero byte anywhere in the area, the reader has to stop at the area's size instead of
// running past the block.
TEST(BlockLayout, PathAreaWithoutAnEndStopsAtItsEnd) {
  BlockBytes b{};
  std::fill(b.begin() + kPathOffset, b.end(), uint8_t{'A'});
  EXPECT_EQ(settings_path(b).size(), kPathAreaBytes);
}

TEST(BlockLayout, RecordsAreSignedLittleEndianWordsInRowOrder) {
  BlockBytes b{};
  write_record(b, 2, CalibrationRecord{-1, 2, 0x1234, 4, 5, 6});
  // Rows count from 1 and follow the 12 setting bytes: 12 + (2 - 1) * 12 = 24. The third word,
  // 0x1234, is then at 24 + 4 = 28, low byte first.
  EXPECT_EQ(record_offset(2), 24u);
  EXPECT_EQ(b[24], 0xFF);
  EXPECT_EQ(b[25], 0xFF);
  EXPECT_EQ(b[28], 0x34);
  EXPECT_EQ(b[29], 0x12);
  EXPECT_EQ(read_record(b, 2), (CalibrationRecord{-1, 2, 0x1234, 4, 5, 6}));
  // Row 43 starts at 12 + 42 * 12 = 516, so its sixth word is at 526, the last two bytes of the
  // 528.
  write_record(b, 43, CalibrationRecord{7, 7, 7, 7, 7, 7});
  EXPECT_EQ(b[kSettingsFileBytes - 2], 7) << "the last record ends the settings file";
}

// The driver acts on a spoilt byte as on its default: the block is in PC
// memory, where any program may write.
TEST(BlockLayout, SpoiltSettingBytesCountAsTheirDefault) {
  BlockBytes b{};
  fill_default_block(b);
  b[kRecordInForce] = 0;
  b[kHorizontalSpeed] = 99;
  // A valid value other than the default must come through unchanged, or a function that answered
  // with defaults alone would pass.
  b[kAcceleration] = kFastProfile;
  EXPECT_EQ(record_in_force(b), 4);
  EXPECT_EQ(setting_in_force(b, kHorizontalSpeed), 10);
  EXPECT_EQ(setting_in_force(b, kAcceleration), kFastProfile);
}

}  // namespace
}  // namespace driver
