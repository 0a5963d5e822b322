// Whole control-panel runs over the simulated resident driver of each kind.
#include <gmock/gmock.h>

#include <filesystem>

#include "tests/device/simulated_driver_fixture.h"
#include "tests/panel/panel_fixture.h"

namespace {

using core_test::SimulatedDriverTest;
using host::touch::DriverKind;
namespace fs = std::filesystem;

// Runs the whole panel against a simulated resident driver that loads its own settings file, so
// the bytes pass from disk through driver and panel and back to disk. A file meant for the driver
// has to be written before start, which is when the driver reads it. The other test starts each
// kind of driver the panel refuses and checks that the run ends with a message and writes no file.
class SimulatedRunTest : public SimulatedDriverTest {
 protected:
  fs::path settings_file() const { return drive_c / "QMPS2.INI"; }
};

TEST_F(SimulatedRunTest, UnchangedRunWritesBackWhatTheDriverLoaded) {
  // A settings file of the driver's own with values away from its defaults.
  std::vector<uint8_t> file = panel_test::first_bytes(panel_test::sample_block());
  const uint8_t settings[12] = {1, 3, 3, 4, 100, 2, 1, 9, 20, 17, 5, 1};
  // These fill bytes 0 to 11; the loop below replaces the rest, so no sample byte remains.
  std::copy(std::begin(settings), std::end(settings), file.begin());
  for (size_t i = 12; i < file.size(); i += 2) {  // calibration values -2 and 700, alternating
    // Offset 12 is word 6, which is even and gets 700 (02BCh, stored as BCh, 02h); offset 14 gets
    // FFFEh, which is -2.
    const uint16_t v = (i / 2) % 2 ? 0xFFFE : 700;
    file[i] = static_cast<uint8_t>(v);
    file[i + 1] = static_cast<uint8_t>(v >> 8);
  }
  test_support::write_file(settings_file(), std::vector<unsigned char>(file.begin(), file.end()));
  start();
  // A warning would mean that the driver did not take the file as it stands, and the comparison
  // below would then prove nothing.
  ASSERT_EQ(warnings.str(), "");

  EXPECT_EQ(run_padconf(panel_test::leave_with("Esc")), 0);
  EXPECT_EQ(panel_test::file_bytes(settings_file()), file);
  EXPECT_THAT(console.out, testing::EndsWith("Save All Settings To C:\\QMPS2.INI ... OK\r\n\r\n"));
}

TEST_F(SimulatedRunTest, RefusedDriversEndTheRunWithTheirMessageAndNoFile) {
  struct Case {
    DriverKind kind;
    std::string out;
  };
  // Only BlockFails passes the identity check, so it alone shows the banner before its message.
  const Case cases[] = {
      {DriverKind::None, "\r\n\r\nQMPS2 - TouchScreen Driver NOT FOUND!\r\n"},
      {DriverKind::Mouse, "\r\n\r\nQMPS2 - TouchScreen Driver NOT FOUND!\r\n"},
      {DriverKind::Foreign, "\r\n\r\nQMPS2 - TouchScreen Driver NOT FOUND!\r\n"},
      {DriverKind::ReversedId, "\r\n\r\nQMPS2 - TouchScreen Driver NOT FOUND!\r\n"},
      {DriverKind::BlockFails, panel_test::banner() + "\r\n\r\nFail to get information of driver!\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(host::touch::driver_kind_name(c.kind)));
    console.out.clear();
    start(c.kind);
    fs::remove(settings_file());  // the driver writes its defaults when it starts
    // No keys are scripted: a refused run ends before any screen waits for input, and still
    // returns 0.
    EXPECT_EQ(run_padconf(), 0);
    EXPECT_EQ(console.out, c.out);
    EXPECT_FALSE(fs::exists(settings_file()));
    EXPECT_FALSE(fs::exists(drive_c / "QMPS2.$$$"));
  }
}

}  // namespace
