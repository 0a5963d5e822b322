// The driver's settings file read at start, and what it then does with it.
#include <gtest/gtest.h>

#include <array>

#include "host/pc/machine/clock.h"
#include "host/pc/machine/memory.h"
#include "tests/host_touch/driver_fixture.h"

namespace host::touch::testing {
namespace {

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
  int33(0);
  int33(1);
  EXPECT_FALSE(driver.pointer_visible()) << "undisplay: shown by the program, yet not drawn";
  pc_.pointer_input()->mouse_motion(4, 8);  // 4 as it comes, 8 doubled and a quarter of it
  EXPECT_EQ(status(), (Status{324, 104, 0}));
}

TEST_F(DriverTest, BadFileStartsTheDriverWithWarnings) {
  std::vector<unsigned char> file = default_file();
  file[kVirtualButton] = 9;
  file.resize(100);
  test_support::write_file(drive_ / "QMPS2.INI", file);
  start();
  EXPECT_EQ(block_in_memory()[kVirtualButton], kStreamMode);
  EXPECT_NE(warnings_.str().find("100 bytes"), std::string::npos) << warnings_.str();
  EXPECT_NE(warnings_.str().find("virtual button"), std::string::npos) << warnings_.str();
  touch(0.5, 0.5);
  EXPECT_EQ(status(), (Status{320, 100, 1}));
}

TEST_F(DriverTest, SpoiltBlockInMemoryNeverReachesOutside) {
  start();
  uint8_t* block = pc_.memory().ram(TouchDriver::block_address().linear());
  block[kRecordInForce] = 0;     // no such row
  block[kPanelDirection] = 0xFF;  // only the three direction bits count
  block[kVirtualButton] = 0;
  touch(0.5, 0.5);
  const Status s = status();
  EXPECT_EQ(s.buttons, 1) << "unknown virtual button mode streams";
  EXPECT_EQ(s, (Status{319, 100, 1})) << "direction 7 over the default record of row 4: raw 512 is 511";
}

TEST_F(DriverTest, SpoiltSpeedOrProfileMovesAtTheDefaults) {
  start();
  int33(0);
  uint8_t* block = pc_.memory().ram(TouchDriver::block_address().linear());
  block[kHorizontalSpeed] = 0;
  block[kVerticalSpeed] = 200;
  block[kAcceleration] = 9;
  pc_.pointer_input()->mouse_motion(20, 20);  // speed 10: half, no acceleration
  EXPECT_EQ(status(), (Status{330, 110, 0}));
}

}  // namespace
}  // namespace host::touch::testing
