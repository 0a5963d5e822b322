// Function 8005h: each command code on the block, the refused values and
// the unknown codes.
#include <gtest/gtest.h>

#include <array>

#include "driver/setting_commands.h"

namespace driver {
namespace {

// GoogleTest builds a new fixture for each test and each parameter, so every case starts from the
// default block and no command carries over.
class SettingCommandTest : public ::testing::Test {
 protected:
  SettingCommandTest() { fill_default_block(block_); }
  uint16_t send(uint16_t code, uint16_t v1, uint16_t v2 = 0, uint16_t v3 = 0) {
    return apply_setting_command(block_, SettingCommand{code, v1, v2, v3, 0});
  }
  std::array<uint8_t, kBlockBytes> block_{};
};

// The block offset the command must write and the byte expected there afterwards.
struct ByteCommand {
  uint16_t code, value;
  size_t offset;
  uint8_t expected;
};
void PrintTo(const ByteCommand& c, std::ostream* os) { *os << "code " << c.code << " value " << c.value; }

// The fixture already derives from testing::Test, so only WithParamInterface is added;
// TestWithParam would bring in a second Test base.
class ByteCommands : public SettingCommandTest, public ::testing::WithParamInterface<ByteCommand> {};

// Patches the one expected byte into a copy taken before the command, then compares whole blocks,
// so a stray write anywhere fails.
TEST_P(ByteCommands, SetTheirByteAndNothingElse) {
  const ByteCommand& c = GetParam();
  std::array<uint8_t, kBlockBytes> before = block_;
  EXPECT_EQ(send(c.code, c.value), kCommandDone);
  EXPECT_EQ(block_[c.offset], c.expected);
  before[c.offset] = c.expected;
  EXPECT_EQ(block_, before) << "code " << c.code << " changed another byte";
}

// Codes 7 and 9 both set the record in force; 43 is the highest number accepted.
INSTANTIATE_TEST_SUITE_P(Codes, ByteCommands,
                         ::testing::Values(ByteCommand{1, 3, kVirtualButton, 3},
                                           ByteCommand{2, 4, kFeedback, 4},
                                           ByteCommand{3, 100, kSensitivity, 100},
                                           ByteCommand{4, 3, kCursorSupport, 3},
                                           ByteCommand{6, 2, kAcceleration, 2},
                                           ByteCommand{7, 17, kRecordInForce, 17},
                                           ByteCommand{9, 43, kRecordInForce, 43},
                                           ByteCommand{10, 5, kPanelDirection, 5},
                                           ByteCommand{13, 1, kCalibrationMode, 1}));

// The high byte is the horizontal speed, the low byte the vertical: 10 * 256 + 20 = 2580 gives 10
// and 20.
TEST_F(SettingCommandTest, SpeedsTravelInOneValue) {
  EXPECT_EQ(send(5, 10 * 256 + 20), kCommandDone);
  EXPECT_EQ(block_[kHorizontalSpeed], 10);
  EXPECT_EQ(block_[kVerticalSpeed], 20);
}

// Code 7 must come first, since 11 and 12 carry no record number. Code 11 fills the three X values
// and 12 the three Y values, which alternate in the record; neighbours 16 and 18 must stay zero.
TEST_F(SettingCommandTest, CalibrationValuesGoToTheRecordInForce) {
  ASSERT_EQ(send(7, 17), kCommandDone);
  EXPECT_EQ(send(11, 90, 500, 910), kCommandDone);
  EXPECT_EQ(send(12, 45, 510, static_cast<uint16_t>(-2)), kCommandDone);
  EXPECT_EQ(read_record(block_, 17), (CalibrationRecord{90, 45, 500, 510, 910, -2}));
  // Little-endian at the record's place: -2 is FEh FFh.
  EXPECT_EQ(block_[record_offset(17) + 10], 0xFE);
  EXPECT_EQ(block_[record_offset(17) + 11], 0xFF);
  EXPECT_EQ(read_record(block_, 16), CalibrationRecord{});
  EXPECT_EQ(read_record(block_, 18), CalibrationRecord{});
}

// 200 lies outside 1-43, so the values land in record 4 instead of at an offset worked out from
// 200.
TEST_F(SettingCommandTest, SpoiltRowByteSendsValuesToTheDefaultRow) {
  block_[kRecordInForce] = 200;  // written over by something else in memory
  EXPECT_EQ(send(11, 1, 2, 3), kCommandDone);
  EXPECT_EQ(read_record(block_, 4).x2, 2);
}

struct Refused {
  uint16_t code, value;
};
void PrintTo(const Refused& c, std::ostream* os) { *os << "code " << c.code << " value " << c.value; }

class RefusedValues : public SettingCommandTest, public ::testing::WithParamInterface<Refused> {};

TEST_P(RefusedValues, LeaveTheBlockAlone) {
  const std::array<uint8_t, kBlockBytes> before = block_;
  EXPECT_EQ(send(GetParam().code, GetParam().value), kCommandRefused);
  EXPECT_EQ(block_, before);
}

// Values are judged as whole words: 0101h has a valid low byte for code 1 and is still refused.
// Each speed half is checked alone against 1-20, so 21 * 256 + 10 fails on its high byte.
INSTANTIATE_TEST_SUITE_P(Values, RefusedValues,
                         ::testing::Values(Refused{1, 0}, Refused{1, 5}, Refused{1, 0x0101}, Refused{2, 0},
                                           Refused{2, 5}, Refused{3, 256}, Refused{4, 4}, Refused{5, 0 * 256 + 10},
                                           Refused{5, 21 * 256 + 10}, Refused{5, 10 * 256 + 0}, Refused{6, 5},
                                           Refused{7, 0}, Refused{7, 44}, Refused{9, 44}, Refused{10, 8},
                                           Refused{13, 2}));

// Value 1 is valid for codes such as 1 and 2, so the answer here depends on the code alone; 8 is a
// gap between 7 and 9.
TEST_F(SettingCommandTest, UnknownCodesAreRefused) {
  const std::array<uint8_t, kBlockBytes> before = block_;
  for (uint16_t code : std::initializer_list<uint16_t>{0, 8, 14, 0xFFFF})
    EXPECT_EQ(send(code, 1), kCommandUnknown) << code;
  EXPECT_EQ(block_, before);
}

}  // namespace
}  // namespace driver
