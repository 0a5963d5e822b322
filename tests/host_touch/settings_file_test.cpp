/*
 * Runs load_settings on a temporary folder that stands for the drive and compares three things:
 * the block in memory, the files left in the folder and the warnings. The cases cover missing,
 * short, oversized and unreadable files, bytes out of range, and the leftovers of an interrupted
 * save. In each of them the block must end up complete, from the file where it can be used and
 * from the defaults elsewhere. Most expected values start from default_file(), which one test
 * compares with literal numbers.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <sstream>
#include <vector>

#include "host/touch/settings_file.h"
#include "tests/support/program_run.h"

namespace host::touch {
namespace {

using namespace ::driver;

using test_support::read_file;
using test_support::write_file;

// The default settings file's bytes.
std::vector<unsigned char> default_file() {
  // The block in memory is larger than the file: spare bytes and the file's path follow the
  // settings. The file is just the first kSettingsFileBytes of it.
  std::array<uint8_t, kBlockBytes> block{};
  fill_default_block(block);
  return {block.begin(), block.begin() + kSettingsFileBytes};
}

// googletest builds a new fixture for each test, so the tests share no folder, block or warnings.
class SettingsFileTest : public ::testing::Test {
 protected:
  std::filesystem::path load() {
    // The pattern is there to be overwritten. A byte that load_settings fails to set keeps 0xCC
    // and shows up in the comparison, where a zeroed block could hide it.
    block_.fill(0xCC);
    return load_settings(drive_.path(), block_, warnings_);
  }
  std::vector<unsigned char> settings_area() const { return {block_.begin(), block_.begin() + kSettingsFileBytes}; }

  // Plays the part of drive C: the block holds the path C:\QMPS2.INI, while the file itself lies
  // directly in this folder.
  test_support::TempFolder drive_;
  std::array<uint8_t, kBlockBytes> block_{};
  std::ostringstream warnings_;
};

TEST_F(SettingsFileTest, DefaultsAreWhatTheDriverShipsWith) {
  const std::vector<unsigned char> bytes = default_file();
  const std::vector<unsigned char> settings(bytes.begin(), bytes.begin() + 12);
  // The numbers are written out because default_file() calls the function under test. A changed
  // default would otherwise pass unnoticed in the tests that compare with it.
  EXPECT_EQ(settings, (std::vector<unsigned char>{1, 3, 1, 2, 64, 1, 4, 10, 10, 4, 0, 0}));
  std::array<uint8_t, kBlockBytes> block{};
  fill_default_block(block);
  // Rows are counted from 1, up to and including kRecordCount.
  for (int row = 1; row <= kRecordCount; ++row) EXPECT_EQ(read_record(block, row), (CalibrationRecord{0, 0, 512, 512, 1023, 1023}));
  // Spare bytes zero, then the path, ASCIIZ.
  for (size_t i = kSettingsFileBytes; i < kPathOffset; ++i) EXPECT_EQ(block[i], 0) << i;
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(block.data() + kPathOffset)), "C:\\QMPS2.INI");
}

TEST_F(SettingsFileTest, MissingFileIsWrittenWithTheDefaults) {
  // A missing file is no reason for a warning: it is created with the defaults, and the same bytes
  // go into the block.
  const auto file = load();
  EXPECT_EQ(file, drive_ / "QMPS2.INI");
  EXPECT_EQ(read_file(file), default_file());
  EXPECT_EQ(settings_area(), default_file());
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(block_.data() + kPathOffset)), "C:\\QMPS2.INI");
  EXPECT_EQ(warnings_.str(), "");
}

TEST_F(SettingsFileTest, FileIsLoadedAndFoundWhateverItsCase) {
  std::vector<unsigned char> bytes = default_file();
  bytes[kVirtualButton] = 3;
  bytes[kPanelDirection] = 5;
  // Words are stored low byte first, so 0xF4 and 0x01 make 0x01F4 = 500. X2 is the third word of a
  // record and starts at its byte 4.
  bytes[record_offset(17) + 4] = 0xF4;  // X2 of row 17 = 500
  bytes[record_offset(17) + 5] = 0x01;
  write_file(drive_ / "qmps2.ini", bytes);
  const auto file = load();
  // The returned path has the spelling found on disk, so a later save can go to the same file.
  EXPECT_EQ(file, drive_ / "qmps2.ini");
  EXPECT_EQ(settings_area(), bytes);
  EXPECT_EQ(read_record(block_, 17).x2, 500);
  EXPECT_EQ(warnings_.str(), "");
  EXPECT_FALSE(std::filesystem::exists(drive_ / "QMPS2.INI")) << "no second file beside it";
}

TEST_F(SettingsFileTest, ShortFileKeepsWholeFieldsOnly) {
  std::vector<unsigned char> bytes = default_file();
  bytes[kFeedback] = 4;
  // Record 1 whole with new values, record 2 cut after its X1 and Y1.
  const uint8_t record1[12] = {90, 0, 45, 0, 0xF4, 1, 0xFE, 1, 0x8E, 3, 0xCF, 3};
  std::copy(std::begin(record1), std::end(record1), bytes.begin() + static_cast<long>(record_offset(1)));
  // The 77 is present in the file but must not be loaded. Taking it would join a new X1 to the
  // default X2 and X3, a calibration nobody made.
  bytes[record_offset(2)] = 77;
  bytes.resize(record_offset(2) + 4);
  write_file(drive_ / "QMPS2.INI", bytes);
  load();
  EXPECT_EQ(block_[kFeedback], 4);
  EXPECT_EQ(read_record(block_, 1), (CalibrationRecord{90, 45, 500, 510, 910, 975}));
  EXPECT_EQ(read_record(block_, 2), CalibrationRecord{}) << "a cut record keeps its defaults";
  EXPECT_EQ(read_record(block_, 43), CalibrationRecord{});
  EXPECT_NE(warnings_.str().find("QMPS2.INI"), std::string::npos) << warnings_.str();
  EXPECT_NE(warnings_.str().find(std::to_string(bytes.size()) + " bytes"), std::string::npos) << warnings_.str();
  EXPECT_EQ(read_file(drive_ / "QMPS2.INI"), bytes) << "the file is left as it was";
}

TEST_F(SettingsFileTest, ShortFileInsideTheSettingBytes) {
  // The setting bytes are fields of one byte each, so all three are whole and are taken. From the
  // fourth byte on the defaults hold.
  write_file(drive_ / "QMPS2.INI", {7, 8, 3});
  load();
  std::vector<unsigned char> expected = default_file();
  expected[0] = 7;
  expected[1] = 8;
  expected[2] = 3;
  EXPECT_EQ(settings_area(), expected);
  EXPECT_NE(warnings_.str().find("3 bytes"), std::string::npos) << warnings_.str();
}

// An empty file differs from a missing one: it exists, so its size is reported as for any short
// file.
TEST_F(SettingsFileTest, EmptyFileGivesTheDefaults) {
  write_file(drive_ / "QMPS2.INI", {});
  load();
  EXPECT_EQ(settings_area(), default_file());
  EXPECT_NE(warnings_.str().find("0 bytes"), std::string::npos) << warnings_.str();
}

TEST_F(SettingsFileTest, OversizedFileUsesItsStart) {
  std::vector<unsigned char> bytes = default_file();
  bytes[kAcceleration] = 2;
  // Copied before the resize, so it holds the part of the file that should be used without the
  // 0x5A filling after it.
  const std::vector<unsigned char> start = bytes;
  bytes.resize(4000, 0x5A);
  write_file(drive_ / "QMPS2.INI", bytes);
  load();
  EXPECT_EQ(settings_area(), start);
  EXPECT_EQ(block_[kSettingsFileBytes], 0) << "spare bytes are not taken from the file";
  EXPECT_NE(warnings_.str().find("4000 bytes"), std::string::npos) << warnings_.str();
}

// One bad value for the setting byte at the offset, and the default that must take its place.
struct OutOfRange {
  size_t offset;
  uint8_t value;
  uint8_t fallback;
};
void PrintTo(const OutOfRange& c, std::ostream* os) { *os << "byte " << c.offset << " = " << int{c.value}; }

// The fixture already derives from Test, so the parameter comes from WithParamInterface.
// TestWithParam would bring in a second Test base and make its members ambiguous.
class SettingsFileRange : public SettingsFileTest, public ::testing::WithParamInterface<OutOfRange> {};

TEST_P(SettingsFileRange, ByteOutOfRangeGetsItsDefault) {
  const OutOfRange& c = GetParam();
  std::vector<unsigned char> bytes = default_file();
  // With the neighbours at their maximum, a loader that reset the whole group because of one bad
  // byte would fail the comparison below.
  for (size_t i = 0; i < kSettingBytes; ++i) bytes[i] = kSettingRules[i].max;  // all others valid but not default
  bytes[c.offset] = c.value;
  write_file(drive_ / "QMPS2.INI", bytes);
  load();
  std::vector<unsigned char> expected = bytes;
  expected[c.offset] = c.fallback;
  EXPECT_EQ(settings_area(), expected);
  const std::string text = warnings_.str();
  // The space after the number keeps byte 1 from being found in a message about byte 10.
  EXPECT_NE(text.find("byte " + std::to_string(c.offset) + " "), std::string::npos) << text;
  EXPECT_NE(text.find("holds " + std::to_string(c.value)), std::string::npos) << text;
}

// The values lie just outside the limits in several rows: the virtual button is refused at 0 and
// 5, the record in force at 0 and 44. Direction code 8 is refused because the three mounting flags
// give no more than 7.
INSTANTIATE_TEST_SUITE_P(Bytes, SettingsFileRange,
                         ::testing::Values(OutOfRange{kVirtualButton, 0, 1}, OutOfRange{kVirtualButton, 5, 1},
                                           OutOfRange{kFeedback, 9, 2}, OutOfRange{kCursorSupport, 4, 1},
                                           OutOfRange{kAcceleration, 0, 4}, OutOfRange{kHorizontalSpeed, 21, 10},
                                           OutOfRange{kVerticalSpeed, 0, 10}, OutOfRange{kRecordInForce, 44, 4},
                                           OutOfRange{kRecordInForce, 0, 4}, OutOfRange{kPanelDirection, 8, 0},
                                           OutOfRange{kCalibrationMode, 2, 0}));

// These three bytes are kept as they are, without a range check or a warning, even at values such
// as 0 and 255.
TEST_F(SettingsFileTest, CarriedBytesTakeAnyValue) {
  std::vector<unsigned char> bytes = default_file();
  bytes[kSerialPort] = 255;
  bytes[kBaudRate] = 0;
  bytes[kSensitivity] = 200;
  write_file(drive_ / "QMPS2.INI", bytes);
  load();
  EXPECT_EQ(settings_area(), bytes);
  EXPECT_EQ(warnings_.str(), "");
}

TEST_F(SettingsFileTest, RoundTripKeepsEveryByte) {
  std::vector<unsigned char> bytes = default_file();
  // The product is cut to a byte. As 7 is odd, the pattern repeats only after 256 bytes, so a
  // shifted or skipped record would show. Records have no range check, so these values come
  // through unchanged.
  for (size_t i = kRecordsOffset; i < kSettingsFileBytes; ++i) bytes[i] = static_cast<unsigned char>(i * 7);
  bytes[kVirtualButton] = 4;
  write_file(drive_ / "QMPS2.INI", bytes);
  load();
  // Written under another name, so the comparison reads what was saved and not the file that was
  // loaded.
  ASSERT_TRUE(write_settings_file(drive_ / "COPY.INI", block_, warnings_));
  EXPECT_EQ(read_file(drive_ / "COPY.INI"), bytes);
}

TEST_F(SettingsFileTest, FolderInPlaceOfTheFileGivesDefaultsAndAWarning) {
  // The name exists but cannot be read as a file, so the defaults are used and the folder's name
  // must appear in the warning.
  std::filesystem::create_directory(drive_ / "QMPS2.INI");
  load();
  EXPECT_EQ(settings_area(), default_file());
  EXPECT_NE(warnings_.str().find("QMPS2.INI"), std::string::npos) << warnings_.str();
}

TEST_F(SettingsFileTest, AReadOnlyFolderGetsNoFileEvenForAPrivilegedUser) {
  // A privileged user can write despite these permission bits, so for such a user the test passes
  // only if the code heeds the bits itself.
  std::filesystem::permissions(drive_.path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  load();
  // Write permission is given back before the checks, so that the folder can be cleaned up even
  // when one of them fails.
  std::filesystem::permissions(drive_.path(), std::filesystem::perms::owner_all);
  EXPECT_EQ(settings_area(), default_file());
  EXPECT_TRUE(std::filesystem::is_empty(drive_.path()));
  EXPECT_NE(warnings_.str().find("cannot write " + (drive_ / "QMPS2.INI").string()), std::string::npos) << warnings_.str();
}

// What a save cut short leaves, and what the next start finds.
TEST_F(SettingsFileTest, AMissingFileIsTakenBackFromTheCopyASaveCutShortLeft) {
  // The older and newer contents differ in one byte, 2 against 3, and the default there is 1. The
  // loaded block thus tells which of the three was used.
  std::vector<unsigned char> older = default_file();
  older[kVirtualButton] = 2;
  std::vector<unsigned char> newer = default_file();
  newer[kVirtualButton] = 3;
  const std::vector<unsigned char> cut_short(newer.begin(), newer.begin() + 100);
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, std::vector<unsigned char>>> files;
    std::vector<unsigned char> loaded;
    const char* said;               // empty: nothing
    std::vector<std::string> left;  // the folder afterwards
  };
  // The $$$ file is the new copy of a save and the $$B file the previous settings set aside.
  // Finding both without the INI file means that the save stopped between its renames, so the new
  // copy is used if it is whole and the backup if not. A new copy alone is not used. A file is
  // taken back by renaming, so its old name is gone from the expected list, and a .BAK file is
  // never touched.
  const Case cases[] = {
      {"stopped between the renames", {{"QMPS2.$$$", newer}, {"QMPS2.$$B", older}}, newer,
       "QMPS2.INI was missing; taken back from QMPS2.$$$", {"QMPS2.INI"}},
      {"the new file cut short", {{"QMPS2.$$$", cut_short}, {"QMPS2.$$B", older}}, older,
       "QMPS2.INI was missing; taken back from QMPS2.$$B", {"QMPS2.$$$", "QMPS2.INI"}},
      {"only the backup", {{"QMPS2.$$B", older}}, older, "QMPS2.INI was missing; taken back from QMPS2.$$B",
       {"QMPS2.INI"}},
      {"the file is there: its new copy is left alone", {{"QMPS2.INI", older}, {"QMPS2.$$$", newer}}, older, "",
       {"QMPS2.$$$", "QMPS2.INI"}},
      {"the file is there: the backup a finished save left goes", {{"QMPS2.INI", older}, {"QMPS2.$$B", newer}},
       older, "", {"QMPS2.INI"}},
      // A save that failed left its new copy, and the user deleted the file
      // since: the copy is older than that decision and is not brought back.
      {"only a failed save's temporary file", {{"QMPS2.$$$", newer}}, default_file(),
       "QMPS2.$$$ beside it is left from a save that failed; it is not taken back", {"QMPS2.$$$", "QMPS2.INI"}},
      {"the user's own backup copy", {{"QMPS2.BAK", older}}, default_file(), "", {"QMPS2.BAK", "QMPS2.INI"}},
      {"the user's own backup copy beside the file", {{"QMPS2.INI", newer}, {"QMPS2.BAK", older}}, newer, "",
       {"QMPS2.BAK", "QMPS2.INI"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one fixture, so the folder and the warnings are emptied before each of them.
    for (const auto& e : std::filesystem::directory_iterator(drive_.path())) std::filesystem::remove(e.path());
    warnings_.str("");
    for (const auto& [name, bytes] : c.files) write_file(drive_ / name, bytes);
    load();
    EXPECT_EQ(settings_area(), c.loaded);
    // Whatever was loaded must also be on disk, whether it was there before, taken back or written
    // from the defaults.
    EXPECT_EQ(read_file(drive_ / "QMPS2.INI"), c.loaded);
    // An empty text has the terminating zero as its first character. For such a case there must be
    // no warning at all.
    if (*c.said) {
      EXPECT_NE(warnings_.str().find(c.said), std::string::npos) << warnings_.str();
    } else {
      EXPECT_EQ(warnings_.str(), "");
    }
    std::vector<std::string> left;
    for (const auto& e : std::filesystem::directory_iterator(drive_.path()))
      left.push_back(e.path().filename().string());
    // The order of a directory listing is unspecified, so the names are sorted. The expected lists
    // are written in the same order, in which $ comes before letters.
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, c.left);
    for (const auto& [name, bytes] : c.files) {
      // A file that is meant to stay must also keep its contents. QMPS2.INI is left out because it
      // was compared above and may have been replaced.
      if (std::find(c.left.begin(), c.left.end(), name) != c.left.end() && name != "QMPS2.INI") {
        EXPECT_EQ(read_file(drive_ / name), bytes) << name << " is left as it was";
      }
    }
  }
}

TEST_F(SettingsFileTest, MissingDataFolderGivesDefaultsAndAWarning) {
  // load() always uses the fixture's folder, so this test fills the block and calls load_settings
  // itself with a folder that does not exist. The defaults must reach the block even though no
  // file can be created.
  std::ostringstream warnings;
  block_.fill(0xCC);
  load_settings(drive_ / "no such folder", block_, warnings);
  EXPECT_EQ(settings_area(), default_file());
  EXPECT_NE(warnings.str().find("cannot write"), std::string::npos) << warnings.str();
}

}  // namespace
}  // namespace host::touch
