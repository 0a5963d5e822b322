// Laying a settings file over the defaults: what is taken, what keeps its
// default, and what the outcome reports for the warnings.
#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>
#include <vector>

#include "driver/settings_from_file.h"

namespace driver {
namespace {

using BlockBytes = std::array<uint8_t, kBlockBytes>;

BlockBytes defaults() {
  BlockBytes b{};
  fill_default_block(b);
  return b;
}

// A file of `size` bytes: valid non-default settings, then `fill` everywhere.
std::vector<uint8_t> file_of(size_t size, uint8_t fill) {
  std::vector<uint8_t> f(size, fill);
  const uint8_t settings[kSettingBytes] = {2, 5, 3, 4, 90, 2, 1, 7, 13, 5, 3, 1};
  for (size_t i = 0; i < kSettingBytes && i < size; ++i) f[i] = settings[i];
  return f;
}

std::vector<uint8_t> with(std::vector<uint8_t> f, size_t at, uint8_t value) {
  f[at] = value;
  return f;
}

struct FileCase {
  const char* name;
  std::vector<uint8_t> bytes;
  bool short_file, long_file;
  uint16_t refused;       // bits of the setting bytes left at their default
  size_t whole_records;   // records taken from the file
};

void PrintTo(const FileCase& c, std::ostream* out) { *out << c.name; }

class SettingsFile : public ::testing::TestWithParam<FileCase> {};

TEST_P(SettingsFile, TakesWhatIsValidAndWholeAndKeepsTheRestDefault) {
  const FileCase& c = GetParam();
  BlockBytes block = defaults();
  const SettingsFileOutcome outcome = lay_settings_file(block, c.bytes, static_cast<uint32_t>(c.bytes.size()));
  EXPECT_EQ(outcome.short_file, c.short_file);
  EXPECT_EQ(outcome.long_file, c.long_file);
  EXPECT_EQ(outcome.refused, c.refused);
  EXPECT_EQ(outcome.clean(), !c.short_file && !c.long_file && c.refused == 0);

  BlockBytes expected = defaults();
  for (size_t i = 0; i < kSettingBytes && i < c.bytes.size(); ++i) {
    if ((c.refused >> i & 1) == 0) expected[i] = c.bytes[i];
    EXPECT_EQ(outcome.file_values[i], c.bytes[i]) << "byte " << i;
  }
  for (size_t i = kRecordsOffset; i < kRecordsOffset + c.whole_records * kRecordBytes; ++i) expected[i] = c.bytes[i];
  EXPECT_EQ(block, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Files, SettingsFile,
    ::testing::Values(FileCase{"exact", file_of(528, 0x5A), false, false, 0, 43},
                      FileCase{"empty", {}, true, false, 0, 0},
                      FileCase{"inside_the_setting_bytes", file_of(3, 0), true, false, 0, 0},
                      // A record cut in the middle keeps its defaults whole.
                      FileCase{"cut_in_record_5", file_of(12 + 4 * 12 + 5, 0x33), true, false, 0, 4},
                      // The spare bytes and the path are never taken from a file.
                      FileCase{"longer", file_of(700, 0x77), false, true, 0, 43},
                      FileCase{"feedback_zero", with(file_of(528, 1), kFeedback, 0), false, false, 1 << kFeedback, 43},
                      FileCase{"speed_and_record_out_of_range",
                               with(with(file_of(528, 1), kHorizontalSpeed, 21), kRecordInForce, 44), false, false,
                               1 << kHorizontalSpeed | 1 << kRecordInForce, 43},
                      FileCase{"panel_direction_8", with(file_of(528, 1), kPanelDirection, 8), false, false,
                               1 << kPanelDirection, 43}),
    [](const ::testing::TestParamInfo<FileCase>& case_info) { return std::string(case_info.param.name); });

TEST(SettingsFileOutcome, CountsTheRefusedBytes) {
  BlockBytes block = defaults();
  const std::vector<uint8_t> bytes = with(with(file_of(528, 1), kVirtualButton, 9), kCalibrationMode, 2);
  const SettingsFileOutcome outcome = lay_settings_file(block, bytes, 528);
  EXPECT_EQ(outcome.refused_count(), 2);
  EXPECT_TRUE(outcome.refused_byte(kVirtualButton));
  EXPECT_TRUE(outcome.refused_byte(kCalibrationMode));
  EXPECT_FALSE(outcome.refused_byte(kFeedback));
}

TEST(SettingsFileOutcome, LengthIsTheWholeFilesNotTheBytesRead) {
  // A caller reads one byte past the layout and passes the real length.
  BlockBytes block = defaults();
  const SettingsFileOutcome outcome = lay_settings_file(block, file_of(529, 1), 100000);
  EXPECT_TRUE(outcome.long_file);
  EXPECT_FALSE(outcome.short_file);
  EXPECT_EQ(block[kSettingsFileBytes], 0);
}

}  // namespace
}  // namespace driver
