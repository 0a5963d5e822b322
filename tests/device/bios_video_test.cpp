// Mode changes, clearing a rectangle and text at a cell through the video BIOS.
#include "device/bios_video.h"

#include <gmock/gmock.h>

#include "tests/device/emulated_pc_fixture.h"
#include "tests/device/recording_machine.h"

namespace {

using core_test::EmulatedPcTest;
using core_test::RecordingMachine;

class BiosVideoTest : public EmulatedPcTest {
 protected:
  BiosVideoTest() { device::SET_VMODE(pc, 3); }
};

TEST_F(BiosVideoTest, ModeNumberCountsByItsLowByte) {
  struct Case {
    int asked;
    int mode;
  };
  for (const Case& c : {Case{0x101, 1}, Case{259, 3}, Case{0x107, 7}, Case{0x300, 0}, Case{3, 3}}) {
    SCOPED_TRACE(c.asked);
    device::SET_VMODE(pc, c.asked);
    EXPECT_EQ(device::GET_VMODE(pc), c.mode);
    EXPECT_EQ(pc.text_screen().mode, c.mode);
  }
}

TEST_F(BiosVideoTest, ModeReadIsTheBiosDataByteWithoutACall) {
  pc.poke8(pc::FarPtr{0x40, 0x49}, 0x12);
  RecordingMachine m(pc);
  EXPECT_EQ(device::GET_VMODE(m), 0x12);
  EXPECT_TRUE(m.interrupts.empty());
}

TEST_F(BiosVideoTest, ClearWindowBlanksExactlyTheRectangle) {
  device::BIOS_SAY(pc, 0, 0, "XXXXXXXXXXXXXXXXXXXXXXXXXXXXXX", 0x07, 0, 0);
  device::BIOS_SAY(pc, 1, 0, "XXXXXXXXXXXXXXXXXXXXXXXXXXXXXX", 0x07, 0, 0);
  device::BIOS_SAY(pc, 2, 0, "XXXXXXXXXXXXXXXXXXXXXXXXXXXXXX", 0x07, 0, 0);
  device::DOS_CLSWIN(pc, 1, 5, 2, 9, 0x1E);
  const host::TextScreen screen = pc.text_screen();
  for (int row = 0; row <= 2; ++row) {
    for (int col = 0; col < 30; ++col) {
      const bool inside = row >= 1 && col >= 5 && col <= 9;
      SCOPED_TRACE(testing::Message() << row << "," << col);
      EXPECT_EQ(screen.at(row, col).ch, inside ? ' ' : 'X');
      EXPECT_EQ(screen.at(row, col).attr, inside ? 0x1E : 0x07);
    }
  }
}

TEST_F(BiosVideoTest, TextAtTheRightEdgeFillsTheRowAndLeavesTheCursorPastIt) {
  device::BIOS_SAY(pc, 4, 75, "ABCDE", 0x4F, 0, 0);
  const host::TextScreen screen = pc.text_screen();
  EXPECT_EQ(screen.row_text(4).substr(75), "ABCDE");
  for (int col = 75; col < 80; ++col) EXPECT_EQ(screen.at(4, col).attr, 0x4F);
  EXPECT_EQ(screen.row_text(5), std::string(80, ' '));  // nothing wrapped
  // The cursor of page 0 as the BIOS data area keeps it: column, then row.
  EXPECT_EQ(pc.peek8(pc::FarPtr{0x40, 0x50}), 80);
  EXPECT_EQ(pc.peek8(pc::FarPtr{0x40, 0x51}), 4);
}

TEST_F(BiosVideoTest, ControlCharactersAreWrittenAsCharacters) {
  device::BIOS_SAY(pc, 2, 10, "a\r\nb", 0x07, 0, 0);
  const host::TextScreen screen = pc.text_screen();
  EXPECT_EQ(screen.at(2, 10).ch, 'a');
  EXPECT_EQ(screen.at(2, 11).ch, '\r');
  EXPECT_EQ(screen.at(2, 12).ch, '\n');
  EXPECT_EQ(screen.at(2, 13).ch, 'b');
}

TEST_F(BiosVideoTest, PrewriteAttributeWritesEachCharacterTwice) {
  struct Case {
    int prewrite;
    std::vector<uint16_t> bx_per_char;  // BH page, BL attribute, in order
  };
  const Case cases[] = {
      {0, {0x0005}},
      {3, {0x0083, 0x0005}},        // 3 + 128 first
      {200, {0x0048, 0x0005}},      // 200 + 128 kept to 8 bits
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.prewrite);
    RecordingMachine m(pc);
    device::BIOS_SAY(m, 3, 2, "ok", 5, 0, c.prewrite);
    const auto writes = m.calls(0x10, 0x09);
    ASSERT_EQ(writes.size(), 2 * c.bx_per_char.size());
    for (size_t i = 0; i < writes.size(); ++i) {
      EXPECT_EQ(writes[i].in.bx, c.bx_per_char[i % c.bx_per_char.size()]);
      EXPECT_EQ(writes[i].in.cx, 1);
      EXPECT_EQ(writes[i].in.al(), i < c.bx_per_char.size() ? 'o' : 'k');
    }
  }
}

TEST_F(BiosVideoTest, PageGoesToTheWritesWhileTheCursorMovesOnPageZero) {
  RecordingMachine m(pc);
  device::BIOS_SAY(m, 1, 1, "x", 9, 3, 0);
  const auto writes = m.calls(0x10, 0x09);
  ASSERT_EQ(writes.size(), 1u);
  EXPECT_EQ(writes[0].in.bh(), 3);
  for (const auto& move : m.calls(0x10, 0x02)) EXPECT_EQ(move.in.bh(), 0);
}

TEST(BitTestTest, AndOfTheLowBytes) {
  struct Case {
    int a, b, result;
  };
  for (const Case& c : {Case{6, 2, 2}, Case{5, 2, 0}, Case{257, 1, 1}, Case{0x1FF, 0x2F0, 0xF0}, Case{-1, 0x80, 0x80}})
    EXPECT_EQ(device::BIT_TEST(c.a, c.b), c.result) << c.a << " & " << c.b;
}

}  // namespace
