// The DOS test driver's block logic against the host's simulated driver:
// the same defaults, the same reading of a settings file and the same
// answers to setting commands, so that a DOSBox session and a host session
// start from and end in the same block.
#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <sstream>
#include <vector>

#include "dos/test_driver_block.h"
#include "host/touch/pointer_extent.h"
#include "host/touch/setting_block.h"
#include "host/touch/setting_command.h"
#include "host/touch/settings_file.h"

namespace {

namespace drv = dos::test_driver;
using BlockBytes = std::array<uint8_t, drv::kBlockBytes>;

// Holds the same block twice, each copy filled with defaults by its own driver's code, so that a
// test can feed both the same input and compare all bytes at once. The DOS side is handed its path
// while the host side uses its own, so equality right after construction also needs the two paths
// to agree.
struct Pair {
  BlockBytes dos{}, host{};
  Pair() {
    drv::fill_defaults(drv::Block{dos}, drv::kDefaultPath);
    host::touch::fill_default_block(host::touch::Block{host});
  }
};

TEST(TestDriverBlock, DefaultsAreTheSimulatedDriversWithItsPath) {
  Pair p;
  EXPECT_EQ(p.dos, p.host);
}

// The path area must end in a zero byte whatever the length given: of 200 characters, 127 are kept
// (offsets 0 to 126) and offset 127 holds the terminator.
TEST(TestDriverBlock, APathTooLongForThePathAreaIsCutAndEnded) {
  BlockBytes b{};
  drv::fill_defaults(drv::Block{b}, std::string(200, 'X'));
  EXPECT_EQ(b[drv::kPathOffset + 126], 'X');
  EXPECT_EQ(b[drv::kPathOffset + 127], 0);
}

// Every one of the 12 setting bytes differs from its default, so a byte that was not taken from
// the file shows up in the comparison. The check against size lets a file shorter than the
// settings be built too.
std::vector<uint8_t> file_of(size_t size, uint8_t fill) {
  std::vector<uint8_t> f(size, fill);
  const uint8_t settings[12] = {2, 5, 3, 4, 90, 2, 1, 7, 13, 5, 3, 1};
  for (size_t i = 0; i < 12 && i < size; ++i) f[i] = settings[i];
  return f;
}

// Here refused is a count of setting bytes, not a mask of which ones.
struct FileCase {
  const char* name;
  std::vector<uint8_t> bytes;
  bool short_file, long_file;
  uint8_t refused;
};

// googletest calls this to name the parameter in its messages; without it the struct would be
// printed as raw bytes.
void PrintTo(const FileCase& c, std::ostream* out) { *out << c.name; }

class TestDriverFile : public ::testing::TestWithParam<FileCase> {};

// Both blocks start from defaults and get the same bytes. The host reader reports its complaints
// as text and the DOS one as an outcome, so only the blocks are compared with each other, while
// the outcome is checked against the case.
TEST_P(TestDriverFile, IsReadAsTheSimulatedDriverReadsIt) {
  const FileCase& c = GetParam();
  Pair p;
  const drv::FileOutcome outcome = drv::apply_file(drv::Block{p.dos}, c.bytes, static_cast<uint32_t>(c.bytes.size()));
  std::ostringstream warnings;
  host::touch::decode_settings(c.bytes, c.bytes.size(), host::touch::Block{p.host}, "QMPS2.INI", warnings);
  EXPECT_EQ(p.dos, p.host);
  EXPECT_EQ(outcome.short_file, c.short_file);
  EXPECT_EQ(outcome.long_file, c.long_file);
  EXPECT_EQ(outcome.refused_bytes, c.refused);
}

// Works on its own copy, so calls can be nested to spoil several bytes. The offset must lie inside
// the file.
std::vector<uint8_t> with(std::vector<uint8_t> f, size_t at, uint8_t value) {
  f[at] = value;
  return f;
}

// A full file is 528 bytes: 12 settings and 43 records of 12. The cut one has 12 + 48 + 5 = 65,
// which is four whole records and 5 bytes of the fifth. The case names become test names, so they
// must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Files, TestDriverFile,
    ::testing::Values(FileCase{"exact", file_of(528, 0x5A), false, false, 0},
                      FileCase{"empty", {}, true, false, 0},
                      // A record cut in the middle keeps its defaults whole.
                      FileCase{"cut_in_record_5", file_of(12 + 4 * 12 + 5, 0x33), true, false, 0},
                      FileCase{"longer", file_of(700, 0x77), false, true, 0},
                      FileCase{"feedback_zero", with(file_of(528, 1), 3, 0), false, false, 1},
                      FileCase{"speed_and_record_out_of_range", with(with(file_of(528, 1), 7, 21), 9, 44), false, false, 2},
                      FileCase{"panel_direction_8", with(file_of(528, 1), 10, 8), false, false, 1}),
    [](const ::testing::TestParamInfo<FileCase>& info) { return std::string(info.param.name); });

struct Command {
  uint16_t code, value1, value2, value3;
};

// Commands in order, each on a block the ones before it changed; the
// answers and the blocks must agree after every one.
TEST(TestDriverBlock, AnswersSettingCommandsAsTheSimulatedDriver) {
  // The order matters: 7 with 43 selects the record that the following 11 and 12 write to, and 9
  // with 1 moves on to record 1 before the next 11. The value 0x0102 has a valid low byte under a
  // stray high byte, which shows whether the whole word is checked.
  const std::vector<Command> commands{
      {1, 4, 0, 0},   {1, 5, 0, 0},          {1, 0x0102, 0, 0}, {2, 1, 0, 0},    {3, 255, 0, 0},   {3, 256, 0, 0},
      {4, 3, 0, 0},   {4, 4, 0, 0},          {5, 10 * 256 + 20, 0, 0},           {5, 21 * 256 + 1, 0, 0},
      {5, 1 * 256 + 0, 0, 0},                {6, 2, 0, 0},      {7, 43, 0, 0},   {11, 0xFFFE, 100, 200},
      {12, 1, 2, 3},  {9, 1, 0, 0},          {11, 7, 8, 9},     {7, 44, 0, 0},   {7, 0, 0, 0},     {10, 7, 0, 0},
      {10, 8, 0, 0},  {13, 1, 0, 0},         {13, 2, 0, 0},     {0, 1, 0, 0},    {8, 1, 0, 0},     {14, 1, 0, 0},
      {0xFFFF, 1, 0, 0},
  };
  Pair p;
  for (const Command& c : commands) {
    SCOPED_TRACE("command " + std::to_string(c.code) + " value " + std::to_string(c.value1));
    const uint16_t dos_answer = drv::apply_command(drv::Block{p.dos}, c.code, c.value1, c.value2, c.value3);
    const uint16_t host_answer =
        host::touch::apply_setting_command(host::touch::Block{p.host}, {c.code, c.value1, c.value2, c.value3, 0});
    EXPECT_EQ(dos_answer, host_answer);
    EXPECT_EQ(p.dos, p.host);
  }
}

TEST(TestDriverBlock, CalibrationValuesGoToTheDefaultRecordWhenByte9IsSpoilt) {
  Pair p;
  // Byte 9 selects the calibration record, and 0 is outside its range of 1 to 43, so using it
  // unchecked would place the values before the first record.
  p.dos[9] = p.host[9] = 0;  // written into the block by some other program
  EXPECT_EQ(drv::apply_command(drv::Block{p.dos}, 12, 5, 6, 7), drv::kCommandDone);
  host::touch::apply_setting_command(host::touch::Block{p.host}, {12, 5, 6, 7, 0});
  EXPECT_EQ(p.dos, p.host);
  // Records interleave X and Y as 2-byte words, so Y1 is 2 bytes into the record: 12 + 3 * 12 + 2
  // = byte 50.
  EXPECT_EQ(p.dos[drv::kRecordsOffset + 3 * drv::kRecordBytes + 2], 5);  // record 4, Y1
}

// The first row is the input, the second the expected sample.
struct RawCase {
  uint16_t x, y, buttons, width, height;
  uint16_t raw_x, raw_y, status;
};

void PrintTo(const RawCase& c, std::ostream* out) {
  *out << "(" << c.x << ", " << c.y << ") buttons " << c.buttons << " in " << c.width << "x" << c.height;
}

class TestDriverRaw : public ::testing::TestWithParam<RawCase> {};

TEST_P(TestDriverRaw, SpreadsThePointerOverTheConverterRange) {
  const RawCase& c = GetParam();
  const drv::RawSample s = drv::raw_from_pointer(c.x, c.y, c.buttons, c.width, c.height);
  EXPECT_EQ(s.x, c.raw_x);
  EXPECT_EQ(s.y, c.raw_y);
  EXPECT_EQ(s.status, c.status);
}

// The last pixel, not the width, maps to 1023: 320 * 1023 / 639 gives 512 and 100 * 1023 / 199
// gives 514. Only bit 0 of the buttons counts as a touch, so 7 gives status 8 and 2 gives 0. An
// extent of 1 or 0 leaves no span to divide by, and the expected position is 0.
INSTANTIATE_TEST_SUITE_P(Positions, TestDriverRaw,
                         ::testing::Values(RawCase{0, 0, 0, 640, 200, 0, 0, 0},
                                           RawCase{639, 199, 1, 640, 200, 1023, 1023, 8},
                                           RawCase{320, 100, 1, 640, 200, 512, 514, 8},
                                           RawCase{5000, 5000, 0, 640, 480, 1023, 1023, 0},  // past the edge
                                           RawCase{10, 10, 2, 640, 200, 16, 51, 0},          // right button: no touch
                                           RawCase{10, 10, 7, 640, 200, 16, 51, 8},
                                           RawCase{10, 10, 0, 1, 0, 0, 0, 0}));              // no extent to spread over

struct ExtentCase {
  uint8_t mode;
  uint16_t columns;
  uint8_t last_row;
};

void PrintTo(const ExtentCase& c, std::ostream* out) {
  *out << "mode " << int{c.mode} << ", " << c.columns << " columns, last row " << int{c.last_row};
}

class TestDriverExtent : public ::testing::TestWithParam<ExtentCase> {};

// The host function takes a fourth argument, held at 4 here, so the agreement is shown for that
// value only.
TEST_P(TestDriverExtent, IsTheSimulatedDriversForTheStandardModes) {
  const ExtentCase& c = GetParam();
  const drv::Extent e = drv::pointer_extent(c.mode, c.columns, c.last_row);
  const host::touch::PointerExtent h = host::touch::pointer_extent(c.mode, c.columns, c.last_row, 4);
  EXPECT_EQ(e.width, h.width);
  EXPECT_EQ(e.height, h.height);
}

// Rows count from 0, so 24 means 25 rows and 49 means 50. Mode 83h is mode 03h with the BIOS's "do
// not clear the screen" bit set, and the case with 0 columns and last row 0 stands for a BIOS data
// area without usable sizes.
INSTANTIATE_TEST_SUITE_P(Modes, TestDriverExtent,
                         ::testing::Values(ExtentCase{0x00, 40, 24}, ExtentCase{0x03, 80, 24}, ExtentCase{0x03, 80, 49},
                                           ExtentCase{0x03, 0, 0}, ExtentCase{0x07, 80, 24}, ExtentCase{0x04, 40, 24},
                                           ExtentCase{0x06, 80, 24}, ExtentCase{0x0D, 40, 24}, ExtentCase{0x10, 80, 24},
                                           ExtentCase{0x12, 80, 29}, ExtentCase{0x13, 40, 24}, ExtentCase{0x83, 80, 24}));

}  // namespace
