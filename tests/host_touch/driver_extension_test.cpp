// The touch driver's extension functions on the wire, and the drivers that
// the control panel has to refuse.
#include <gtest/gtest.h>

#include "driver/setting_commands.h"
#include "host/pc/machine/memory.h"
#include "tests/host_touch/driver_fixture.h"

namespace host::touch::testing {
namespace {

// Calls the INT 33h extension functions and setting commands on different kinds of driver, and
// checks the returned registers, the settings block in PC memory and the settings file. A test
// starts one kind of driver first, then moves the panel or sends commands. Commands change the
// block and not the file, so the two agree only until the first change. The later tests cover the
// plain mouse driver, which leaves these functions unanswered, and the names of the driver kinds.
struct IdentityCase {
  DriverKind kind;
  char high, low;  // AH, AL
};
void PrintTo(const IdentityCase& c, std::ostream* os) { *os << driver_kind_name(c.kind); }

class Identity : public DriverTest, public ::testing::WithParamInterface<IdentityCase> {};

TEST_P(Identity, Function8000hGivesTheLetters) {
  start(GetParam().kind);
  const pc::Regs r = int33(0x8000);
  EXPECT_EQ(r.ah(), GetParam().high);
  EXPECT_EQ(r.al(), GetParam().low);
  // The version words are the same for every kind listed, so only the letters tell these drivers
  // apart.
  EXPECT_EQ(r.bx, kVersionBx);
  EXPECT_EQ(r.cx, kVersionCx);
  EXPECT_EQ(r.dx, kVersionDx);
}

// BlockFails gives the same letters as Touch, so a caller cannot tell it by its identity, only by
// the failure of function 8006h.
INSTANTIATE_TEST_SUITE_P(Kinds, Identity,
                         ::testing::Values(IdentityCase{DriverKind::Touch, 'Q', 'M'},
                                           IdentityCase{DriverKind::BlockFails, 'Q', 'M'},
                                           IdentityCase{DriverKind::Foreign, 'X', 'Y'},
                                           IdentityCase{DriverKind::ReversedId, 'M', 'Q'}));

TEST_F(DriverTest, BlockIsInPcMemoryWithTheSettingsFileAndItsPath) {
  start();
  const pc::Regs r = int33(0x8006);
  EXPECT_EQ(r.ax, 0);
  EXPECT_EQ(r.es, EmulatedPc::kDriverSegment);
  EXPECT_EQ(r.bx, 0);
  const std::vector<uint8_t> block = block_in_memory();
  const std::vector<unsigned char> file = test_support::read_file(drive_ / "QMPS2.INI");
  ASSERT_EQ(file.size(), kSettingsFileBytes);
  // The block begins with an exact copy of the settings file; the path follows at its own offset
  // as a zero-terminated string.
  EXPECT_TRUE(std::equal(file.begin(), file.end(), block.begin()));
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(block.data() + kPathOffset)), "C:\\QMPS2.INI");
  EXPECT_EQ(block[kBlockBytes - 1], 0);
}

TEST_F(DriverTest, FailingBlockAnswersNonZeroAndNoAddress) {
  start(DriverKind::BlockFails);
  // BX and ES get known values before the call, so finding them unchanged shows that no address
  // was returned.
  pc::Regs r;
  r.ax = 0x8006;
  r.bx = 0x1234;
  r.es = 0x5678;
  pc_.intr(0x33, r);
  EXPECT_EQ(r.ax, 1);
  EXPECT_EQ(r.bx, 0x1234);
  EXPECT_EQ(r.es, 0x5678);
}

TEST_F(DriverTest, RawSampleFollowsThePanel) {
  start(DriverKind::Touch, "swap");
  pc::Regs r = int33(0x8003);
  EXPECT_EQ(r.bx, 0) << "not touched";
  touch(0.1, 0.2);
  r = int33(0x8003);
  EXPECT_EQ(r.bx, 8);
  // The mounting swaps the axes, so raw X comes from 0.2 and raw Y from 0.1. On a scale of 0 to
  // 1023 these are 204.6 and 102.3, which round to 205 and 102.
  EXPECT_EQ(r.cx, 205) << "raw X follows the vertical position";
  EXPECT_EQ(r.dx, 102);
  // The raw words are the panel's, whatever the calibration in force.
  EXPECT_EQ(command(11, 90, 500, 910), 0);
  EXPECT_EQ(command(10, 7), 0);
  r = int33(0x8003);
  EXPECT_EQ(r.cx, 205);
  EXPECT_EQ(r.dx, 102);
  lift();
  EXPECT_EQ(int33(0x8003).bx, 0);
}

TEST_F(DriverTest, SettingCommandsChangeTheBlockInMemoryAtOnce) {
  start();
  EXPECT_EQ(command(1, 3), 0);
  // One word carries both speeds: 10 * 256 + 20 = 2580, with the horizontal speed in the high byte
  // and the vertical in the low byte.
  EXPECT_EQ(command(5, 10 * 256 + 20), 0);
  // Selects record 17. Commands 11 and 12 write to the record in force, so this has to come before
  // them.
  EXPECT_EQ(command(7, 17), 0);
  EXPECT_EQ(command(11, 90, 500, 910), 0);
  EXPECT_EQ(command(12, 45, 510, 975), 0);
  EXPECT_EQ(command(13, 1), 0);
  const std::vector<uint8_t> block = block_in_memory();
  EXPECT_EQ(block[kVirtualButton], 3);
  EXPECT_EQ(block[kHorizontalSpeed], 10);
  EXPECT_EQ(block[kVerticalSpeed], 20);
  EXPECT_EQ(block[kRecordInForce], 17);
  EXPECT_EQ(block[kCalibrationMode], 1);
  // Each command fills one axis, and the record interleaves them: 90, 500, 910 from command 11
  // alternate with 45, 510, 975 from command 12.
  EXPECT_EQ(read_record(ConstBlock{block.data(), kBlockBytes}, 17), (CalibrationRecord{90, 45, 500, 510, 910, 975}));
  // The settings file is the program's to write; the driver leaves it be.
  EXPECT_EQ(test_support::read_file(drive_ / "QMPS2.INI")[kVirtualButton], 1);
}

TEST_F(DriverTest, SettingCommandAnswers) {
  start();
  EXPECT_EQ(command(2, 4), kCommandDone);
  EXPECT_EQ(command(8, 1), kCommandUnknown);
  EXPECT_EQ(command(14, 1), kCommandUnknown);
  EXPECT_EQ(command(2, 9), kCommandRefused);
  // The refused value 9 has not replaced the 4 set by the first command.
  EXPECT_EQ(block_in_memory()[kFeedback], 4);
}

TEST_F(DriverTest, PlainMouseLeavesTheExtensionFunctionsAlone) {
  start(DriverKind::Mouse);
  // With a finger down, function 8003h would have a sample to give if this driver answered it.
  touch(0.5, 0.5);
  for (uint16_t function : std::initializer_list<uint16_t>{0x8000, 0x8003, 0x8005, 0x8006}) {
    pc::Regs r;
    r.ax = function, r.bx = 0x1111, r.cx = 0x2222, r.dx = 0x3333, r.si = 0x4444, r.di = 0x5555, r.es = 0x6666;
    // intr() changes the registers in place, so the comparison needs a copy taken before the call.
    const pc::Regs before = r;
    pc_.intr(0x33, r);
    EXPECT_EQ(r.ax, before.ax) << std::hex << function;
    EXPECT_EQ(r.bx, before.bx) << std::hex << function;
    EXPECT_EQ(r.cx, before.cx) << std::hex << function;
    EXPECT_EQ(r.dx, before.dx) << std::hex << function;
    EXPECT_EQ(r.es, before.es) << std::hex << function;
  }
  EXPECT_FALSE(std::filesystem::exists(drive_ / "QMPS2.INI")) << "a mouse driver has no settings file";
}

TEST_F(DriverTest, PlainMousePressIsTheLeftButtonWhereItIsMade) {
  start(DriverKind::Mouse, "swap,mirror-x");  // a mouse has no glass to mount
  EXPECT_EQ(int33(0).ax, 0xFFFF);
  touch(0.25, 0.5);
  // The mounting options have no effect: swapped axes would put X near 320. 0.25 * 639 = 159.75
  // and 0.5 * 199 = 99.5 round to 160 and 100.
  EXPECT_EQ(status(), (Status{160, 100, 1}));
  touch(1.0, 1.0);
  EXPECT_EQ(status(), (Status{639, 199, 1}));
  // Lifting clears the button but leaves the pointer at the last touch.
  lift();
  EXPECT_EQ(status(), (Status{639, 199, 0}));
}

TEST_F(DriverTest, NoDriverKindGivesNoHandler) {
  EXPECT_EQ(make_driver(DriverKind::None, PanelOptions{}, pc_, drive_.path(), warnings_), nullptr);
}

TEST(DriverKindNames, ParseAndName) {
  // Each name must parse back to its own kind, so a new kind needs both directions and a place in
  // this list.
  for (DriverKind kind : {DriverKind::Touch, DriverKind::Mouse, DriverKind::None, DriverKind::Foreign,
                          DriverKind::ReversedId, DriverKind::BlockFails}) {
    EXPECT_EQ(parse_driver_kind(driver_kind_name(kind)), kind);
  }
  EXPECT_EQ(parse_driver_kind("touch"), DriverKind::Touch);
  EXPECT_EQ(parse_driver_kind("block-fails"), DriverKind::BlockFails);
  // Names are matched with their case, so a capital letter is enough to be rejected.
  EXPECT_FALSE(parse_driver_kind("Touch"));
  EXPECT_FALSE(parse_driver_kind(""));
}

}  // namespace
}  // namespace host::touch::testing
