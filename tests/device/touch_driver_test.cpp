// The touch driver's extension functions: what goes into the registers and
// what comes back into the caller's buffers.
#include "device/touch_driver.h"

#include <gmock/gmock.h>

#include <array>

#include "tests/device/emulated_pc_fixture.h"

namespace {

using core_test::ScriptedDriver;
using ::testing::ElementsAre;
using ::testing::Each;

using TouchDriverTest = core_test::ScriptedDriverTest;

// Checks the register and buffer handling of the extension calls against a scripted driver: a test
// sets the answers in its fields or places a block in the PC's memory, makes the call, then looks
// at the caller's buffer, the return value or the registers the driver logged. Buffers are filled
// or surrounded with known bytes, so a write too many shows up. The last test needs no PC and
// checks how a status word is read.
TEST_F(TouchDriverTest, IdentityBlockHoldsTheFourAnswerWordsLowByteFirst) {
  // The low byte 0x4D is 'M' and the high byte 0x51 is 'Q', which is why the buffer reads "MQ".
  driver.identity = 0x514D;
  driver.identity_bx = 0x0201;
  driver.identity_cx = 0x0403;
  driver.identity_dx = 0x0605;
  std::array<uint8_t, 8> info{};
  device::QM4471_INF(pc, info);
  EXPECT_THAT(info, ElementsAre('M', 'Q', 0x01, 0x02, 0x03, 0x04, 0x05, 0x06));
}

TEST_F(TouchDriverTest, IdentityIntoAShortBufferStopsAtItsEnd) {
  std::array<uint8_t, 6> around{0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA};
  // Three bytes end in the middle of the second word: its low byte is still stored, its high byte
  // is not, and the 0xAA bytes behind stay.
  device::QM4471_INF(pc, std::span(around).first(3));
  EXPECT_THAT(around, ElementsAre('M', 'Q', 0x11, 0xAA, 0xAA, 0xAA));
}

TEST_F(TouchDriverTest, SettingBlockCopiesExactlyTheBufferLength) {
  std::vector<uint8_t> block(700);
  // The step of 7 makes neighbouring bytes differ and repeats only after 256 bytes, so a copy
  // shifted by one fails at once.
  for (size_t i = 0; i < block.size(); ++i) block[i] = static_cast<uint8_t>(i * 7 + 1);
  poke_bytes(ScriptedDriver::kBlockAt, block);

  // 668 bytes asked inside a larger buffer: the bytes past them stay as they were.
  std::array<uint8_t, 680> buffer{};
  // The block is longer than the 668 bytes asked for, and its byte 668 is 0x45, so a copy that
  // runs on would overwrite this fill visibly.
  buffer.fill(0xEE);
  EXPECT_EQ(device::QM4471_INI(pc, std::span(buffer).first(668)), 0);
  EXPECT_TRUE(std::equal(buffer.begin(), buffer.begin() + 668, block.begin()));
  EXPECT_THAT(std::span(buffer).subspan(668), Each(0xEE));
  // The driver's memory is only read.
  EXPECT_EQ(peek_bytes(ScriptedDriver::kBlockAt, block.size()), block);
}

TEST_F(TouchDriverTest, RefusedSettingBlockReturnsTheAnswerAndLeavesTheBuffer) {
  // Nonzero bytes lie ready to be copied, so a copy made in spite of the refusal would show in the
  // zeroed buffer.
  poke_bytes(ScriptedDriver::kBlockAt, std::vector<uint8_t>(668, 0x55));
  // Any answer but 0 is a refusal, whatever its sign: 0x8006 comes back as -32762 and 0xFFFF as
  // -1.
  for (uint16_t answer : {uint16_t{1}, uint16_t{0x8006}, uint16_t{0xFFFF}}) {
    SCOPED_TRACE(answer);
    driver.block_answer = answer;
    std::array<uint8_t, 668> buffer{};
    EXPECT_EQ(device::QM4471_INI(pc, buffer), static_cast<int16_t>(answer));
    EXPECT_THAT(buffer, Each(0));
  }
}

TEST_F(TouchDriverTest, NoDriverAtAllIsARefusedBlock) {
  pc.install_int33(nullptr);  // INT 33h hands the registers back unchanged
  std::array<uint8_t, 668> buffer{};
  EXPECT_NE(device::QM4471_INI(pc, buffer), 0);
  EXPECT_THAT(buffer, Each(0));
}

TEST_F(TouchDriverTest, SettingCommandLoadsCodeAndValuesIntoTheirRegisters) {
  struct Case {
    int code, v1, v2, v3, v4;
    // The registers stand in the order of the values: v1 goes to DX, v2 to CX, v3 to SI and v4 to
    // DI, with the code in BX.
    uint16_t bx, dx, cx, si, di;
  };
  const Case cases[] = {
      {5, 3 * 256 + 5, 0, 0, 0, 5, 0x0305, 0, 0, 0},          // speeds: horizontal high, vertical low
      {5, 10 * 256 + 20, 0, 0, 0, 5, 2580, 0, 0, 0},
      {11, 100, 512, 923, 0, 11, 100, 512, 923, 0},          // three values in DX, CX, SI
      {12, -2, -1, 1023, 7, 12, 0xFFFE, 0xFFFF, 1023, 7},    // negative values as 16-bit words
      {13, 0x12345, 0x10001, 0, 0, 13, 0x2345, 0x0001, 0, 0},  // only the low 16 bits count
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    // The log grows with each call; emptied here, it must hold exactly one entry afterwards, so
    // one command is one interrupt.
    driver.calls.clear();
    device::QM4471_SET(pc, c.code, c.v1, c.v2, c.v3, c.v4);
    ASSERT_EQ(driver.calls.size(), 1u);
    const pc::Regs& r = driver.calls[0];
    EXPECT_EQ(r.ax, 0x8005);
    EXPECT_EQ(r.bx, c.bx);
    EXPECT_EQ(r.dx, c.dx);
    EXPECT_EQ(r.cx, c.cx);
    EXPECT_EQ(r.si, c.si);
    EXPECT_EQ(r.di, c.di);
  }
}

TEST_F(TouchDriverTest, SettingCommandReturnsTheDriverAnswerAsSigned) {
  driver.command_answer = 0xFFFE;
  // The 16-bit answer is widened with its sign; without that, 0xFFFE would come back as 65534.
  EXPECT_EQ(device::QM4471_SET(pc, 1, 2, 0, 0, 0), -2);
  driver.command_answer = 0;
  EXPECT_EQ(device::QM4471_SET(pc, 1, 2, 0, 0, 0), 0);
}

TEST_F(TouchDriverTest, RawSampleIsYThenXThenStatus) {
  driver.raw_y = 0x0123;
  driver.raw_x = 0x0345;
  driver.raw_status = 0x0008;
  std::array<uint8_t, 6> sample{};
  device::QM4471_RAW(pc, sample);
  EXPECT_THAT(sample, ElementsAre(0x23, 0x01, 0x45, 0x03, 0x08, 0x00));
}

TEST(TouchStateTest, StatusWordReadsAsWholePartOfItsEighth) {
  struct Case {
    int16_t status;
    TouchState state;
  };
  // 15 / 8 gives 1 and counts as touched, 16 / 8 gives 2 and does not. 0x0108 is 264, and 264 / 8
  // = 33: the whole word counts, since its low byte alone would read as touched.
  const Case cases[] = {
      {0, TouchState::kUntouched},  {7, TouchState::kUntouched},  {8, TouchState::kTouched},
      {15, TouchState::kTouched},   {16, TouchState::kInvalid},   {0x0108, TouchState::kInvalid},
      // Truncation toward zero: -1 to -7 come out as 0, -8 and below as neither.
      {-7, TouchState::kUntouched}, {-8, TouchState::kInvalid},   {INT16_MIN, TouchState::kInvalid},
  };
  for (const Case& c : cases) EXPECT_EQ(touch_state(c.status), c.state) << c.status;
}

}  // namespace
