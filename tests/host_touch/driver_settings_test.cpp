// The driver's settings file read at start, and what it then does with it.
#include <gtest/gtest.h>

#include <array>

#include "driver/raw_to_pointer.h"
#include "host/pc/machine/clock.h"
#include "host/pc/machine/memory.h"
#include "tests/host_touch/driver_fixture.h"

namespace host::touch::testing {
namespace {

// The settings file is the first kSettingsFileBytes bytes of the block, so the tests can index it
// with the block's offsets.
std::vector<unsigned char> default_file() {
  std::array<uint8_t, kBlockBytes> block{};
  fill_default_block(block);
  return {block.begin(), block.begin() + kSettingsFileBytes};
}

TEST_F(DriverTest, FirstStartWritesTheDefaultFile) {
  const TouchDriver& driver = start();
  EXPECT_EQ(driver.settings_file(), drive_ / "QMPS2.INI");
  EXPECT_EQ(test_support::read_file(drive_ / "QMPS2.INI"), default_file());
  EXPECT_EQ(warnings_.str(), "");
}

TEST_F(DriverTest, SettingsFromTheFileAreInForce) {
  std::vector<unsigned char> file = default_file();
  file[kVirtualButton] = kTouchDownMode;
  file[kFeedback] = kSilence;
  file[kRecordInForce] = 8;
  file[kPanelDirection] = 1;
  std::array<uint8_t, kBlockBytes> block{};
  std::copy(file.begin(), file.end(), block.begin());
  write_record(block, 8, CalibrationRecord{90, 45, 500, 510, 910, 975});
  file.assign(block.begin(), block.begin() + kSettingsFileBytes);
  test_support::write_file(drive_ / "Qmps2.Ini", file);

  start();
  const std::vector<uint8_t> in_memory = block_in_memory(kSettingsFileBytes);
  EXPECT_EQ(std::vector<unsigned char>(in_memory.begin(), in_memory.end()), file);
  touch(1.0 - 500 / 1023.0, 510 / 1023.0);  // mirrored X: raw 523, normalised 500
  EXPECT_EQ(status(), (Status{320, 100, 1}));
  pc_.charge(2 * VirtualClock::kTickNs);
  EXPECT_EQ(status().buttons, 0) << "touch down mode: one click, over after its two ticks";
  EXPECT_TRUE(pc_.speaker().events().empty()) << "silence";
}

TEST_F(DriverTest, PointerSettingsFromTheFileAreInForce) {
  std::vector<unsigned char> file = default_file();
  file[kCursorSupport] = kUndisplayCursor;
  file[kHorizontalSpeed] = 20;
  file[kVerticalSpeed] = 5;
  file[kAcceleration] = kMediumProfile;
  test_support::write_file(drive_ / "QMPS2.INI", file);

  const TouchDriver& driver = start();
  // The reset centres the pointer and the show brings its count to shown, so that only the cursor
  // support setting can keep it from being drawn.
  int33(0);
  int33(1);
  EXPECT_FALSE(driver.pointer_visible()) << "undisplay: shown by the program, yet not drawn";
  pc_.pointer_input()->mouse_motion(4, 8);  // 4 as it comes, 8 doubled and a quarter of it
  EXPECT_EQ(status(), (Status{324, 104, 0}));
}

TEST_F(DriverTest, BadFileStartsTheDriverWithWarnings) {
  std::vector<unsigned char> file = default_file();
  file[kVirtualButton] = 9;
  // The cut comes after the bad mode is stored, so that one file has both a short length and a bad
  // value. Each gets its own warning, and the mode falls back to streaming.
  file.resize(100);
  test_support::write_file(drive_ / "QMPS2.INI", file);
  start();
  EXPECT_EQ(block_in_memory()[kVirtualButton], kStreamMode);
  EXPECT_NE(warnings_.str().find("100 bytes"), std::string::npos) << warnings_.str();
  EXPECT_NE(warnings_.str().find("virtual button"), std::string::npos) << warnings_.str();
  touch(0.5, 0.5);
  EXPECT_EQ(status(), (Status{320, 100, 1}));
}

// The program writes the block as any PC memory (what a poll decoded before
// must not stay in force).
void poke_block(pc::Machine& m, SettingByte at, uint8_t value) {
  m.poke8(TouchDriver::block_address() + static_cast<uint16_t>(at), value);
}

TEST_F(DriverTest, SpoiltBlockInMemoryNeverReachesOutside) {
  start();
  status();
  poke_block(pc_, kRecordInForce, 0);      // no such row
  poke_block(pc_, kPanelDirection, 0xFF);  // only the three direction bits count
  poke_block(pc_, kVirtualButton, 0);
  touch(0.5, 0.5);
  const Status s = status();
  EXPECT_EQ(s.buttons, 1) << "unknown virtual button mode streams";
  EXPECT_EQ(s, (Status{319, 100, 1})) << "direction 7 over the default record of row 4: raw 512 is 511";
}

TEST_F(DriverTest, SpoiltSpeedOrProfileMovesAtTheDefaults) {
  start();
  int33(0);
  status();
  poke_block(pc_, kHorizontalSpeed, 0);
  poke_block(pc_, kVerticalSpeed, 200);
  poke_block(pc_, kAcceleration, 9);
  pc_.pointer_input()->mouse_motion(20, 20);  // speed 10: half, no acceleration
  EXPECT_EQ(status(), (Status{330, 110, 0}));
}

// A record the program copies into the block (as a calibration program of
// its own might) moves the resting finger's pointer at the next poll, and so
// does a panel direction poked in afterwards.
TEST_F(DriverTest, BlockWrittenBetweenPollsIsInForceAtTheNextPoll) {
  start();
  touch(0.5, 0.5);
  ASSERT_EQ(status(), (Status{320, 100, 1}));
  const pc::Regs sample = int33(0x8003);
  const RawWords raw{sample.cx, sample.dx};
  const CalibrationRecord narrow{0, 256, 511, 100, 300, 900};
  std::array<uint8_t, kSettingsFileBytes> image{};
  write_record(image, 4, narrow);
  pc_.write(TouchDriver::block_address() + static_cast<uint16_t>(record_offset(4)),
            std::span(image).subspan(record_offset(4), kRecordBytes));
  const Position moved = raw_to_pointer(raw, 0, narrow, 640, 200);
  ASSERT_NE(moved, (Position{320, 100}));
  EXPECT_EQ(status(), (Status{moved.x, moved.y, 1}));
  poke_block(pc_, kPanelDirection, 3);  // both axes mirrored
  const Position mirrored = raw_to_pointer(raw, 3, narrow, 640, 200);
  EXPECT_EQ(status(), (Status{mirrored.x, mirrored.y, 1}));
}

// Polls with nothing touched answer alike, and what changes between two of
// them without a call to the driver shows at the next: a mode set drops the
// ranges, and the row in force, written into the block, gives the extent
// of a VESA mode.
TEST_F(DriverTest, RestingPointerFollowsWhatChangedBetweenPolls) {
  start();
  int33(7, 0, 100, 200);
  EXPECT_EQ(status(), (Status{200, 100, 0}));
  EXPECT_EQ(status(), (Status{200, 100, 0}));
  set_bda_mode(0x12, 80, 30);
  EXPECT_EQ(status(), (Status{320, 100, 0}));

  set_bda_mode(0x60, 80, 25);              // no standard mode: the row in force tells
  poke_block(pc_, kRecordInForce, 22);     // 1280 x 1024
  int33(4, 0, 1000, 700);
  EXPECT_EQ(status(), (Status{1000, 700, 0}));
  EXPECT_EQ(status(), (Status{1000, 700, 0}));
  poke_block(pc_, kRecordInForce, 29);     // 320 x 200, as 640 x 200
  EXPECT_EQ(status(), (Status{639, 199, 0}));
}

}  // namespace
}  // namespace host::touch::testing
