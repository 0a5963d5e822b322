// The settings file at exit: the progress text, the wait for a key, and
// saves that fail without harming the file that was there.
#include "panel/save_settings.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>

#include "console/key_input.h"
#include "host/pc/dos/dos.h"
#include "host/pc/machine/keyboard.h"
#include "panel/setting_block.h"
#include "pc/key_names.h"
#include "tests/panel/panel_fixture.h"

namespace {

using core_test::EmulatedPcTest;
using panel_test::sample_block;

namespace fs = std::filesystem;

// Three bytes, far shorter than a real 528-byte settings file, so a partly written or replaced
// file cannot pass for it.
const std::vector<uint8_t> kOldFile{'o', 'l', 'd'};

// Each test loads a driver block with start_with, may then change the state, the drive or the
// keyboard, and calls save. It then compares the return value, the console text and the bytes on
// the emulated drive C:. The block member stays as loaded, so expected file contents can be built
// from it.
class SaveSettingsTest : public EmulatedPcTest {
 protected:
  // The variables as start-up leaves them for this block.
  void start_with(const std::vector<uint8_t>& b) {
    // The raw bytes must be in P_INF_DATA before the two decode calls, which take only the state.
    // The whole block is copied, so a path left by an earlier call does not survive.
    block = b;
    std::copy(block.begin(), block.end(), state.P_INF_DATA.begin());
    panel::decode_setting_bytes(state);
    panel::decode_calibration_records(state);
  }
  bool save(bool show = true) {
    panel::Context c{pc, state};
    return SAVE2INI(c, show);
  }
  std::string progress(std::string_view path, std::string_view result) {
    return "\r\n\r\nSave All Settings To " + std::string(path) + " ... " + std::string(result) + "\r\n\r\n";
  }
  void put_file(const fs::path& file, const std::vector<uint8_t>& bytes) {
    test_support::write_file(file, std::vector<unsigned char>(bytes.begin(), bytes.end()));
  }
  // The DOS read-only attribute (INT 21h AX=4301h).
  void make_read_only(std::string_view dos_name) {
    // The name and its closing zero must fit in these 64 bytes.
    const pc::FarPtr name = pc.scratch(64);
    std::vector<uint8_t> bytes(dos_name.begin(), dos_name.end());
    bytes.push_back(0);
    pc.write(name, bytes);
    pc::Regs r;
    r.ax = 0x4301;
    r.cx = 0x01;
    r.ds = name.seg;
    r.dx = name.off;
    pc.intr(0x21, r);
    // DOS reports failure in the carry flag. A failed ASSERT here leaves only this helper, and the
    // calling test runs on.
    ASSERT_FALSE(r.carry());
  }
  std::vector<std::string> files() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(drive_c.path())) names.push_back(e.path().filename().string());
    // Directory iteration has no fixed order, so the names are sorted before tests compare them
    // with a list.
    std::sort(names.begin(), names.end());
    return names;
  }

  std::vector<uint8_t> block;
  panel::State state;
};

TEST_F(SaveSettingsTest, ProgressTextThenOkAfterAboutASecond) {
  start_with(sample_block());
  // Changed after decoding, so the file shows whether the save takes the variable or the old raw
  // byte: byte 3 is 4 in the sample and must come out as 2.
  state.P_FEEDBACK = 2;
  const uint32_t start = console::bios_ticks(pc);
  EXPECT_TRUE(save());
  const uint32_t waited = console::bios_ticks(pc) - start;
  // The BIOS clock runs at about 18.2 ticks a second, so one second is 18 ticks, give or take one
  // for where the count starts.
  EXPECT_GE(waited, 17u);
  EXPECT_LE(waited, 19u);
  EXPECT_EQ(console.out, progress("C:\\QMPS2.INI", "OK"));
  std::vector<uint8_t> expected = panel_test::first_bytes(block);
  expected[3] = 2;
  EXPECT_EQ(panel_test::file_bytes(drive_c / "QMPS2.INI"), expected);
  EXPECT_EQ(files(), std::vector<std::string>{"QMPS2.INI"});
}

TEST_F(SaveSettingsTest, PathIsShownInBrightWhiteOnBlack) {
  start_with(sample_block("C:\\QMPS2.INI"));
  EXPECT_TRUE(save());
  const host::TextScreen screen = pc.text_screen();
  const int row = screen.cursor_row - 2;  // two line breaks after "OK"
  const std::string line = screen.row_text(row);
  ASSERT_THAT(line, testing::StartsWith("Save All Settings To C:\\QMPS2.INI ... OK"));
  for (int col = 0; col < static_cast<int>(line.size()); ++col) {
    // "Save All Settings To " takes columns 0 to 20 and the 12-character path columns 21 to 32.
    // The comparison works both ways: no cell outside the path may have attribute 0x0F.
    const bool path = col >= 21 && col < 33;
    EXPECT_EQ(screen.at(row, col).attr == 0x0F, path) << col;
  }
}

TEST_F(SaveSettingsTest, AKeyEndsTheWaitAndIsTaken) {
  start_with(sample_block());
  // The key is queued before the save starts, so it is already there when the wait begins.
  pc.keyboard().push(*pc::key_from_name("Space"));
  const uint32_t start = console::bios_ticks(pc);
  EXPECT_TRUE(save());
  EXPECT_LE(console::bios_ticks(pc) - start, 1u);
  EXPECT_FALSE(pc.keyboard().pending());
  EXPECT_EQ(console.out, progress("C:\\QMPS2.INI", "OK"));
}

TEST_F(SaveSettingsTest, WithoutProgressNothingIsWrittenToTheConsole) {
  start_with(sample_block());
  EXPECT_TRUE(save(false));
  EXPECT_EQ(console.out, "");
  EXPECT_EQ(panel_test::file_bytes(drive_c / "QMPS2.INI"), panel_test::first_bytes(block));
}

TEST_F(SaveSettingsTest, AnOldFileIsReplacedWhole) {
  start_with(sample_block());
  // Writing 528 bytes over the start of this file without cutting it would leave 1472 old bytes at
  // the end.
  put_file(drive_c / "QMPS2.INI", std::vector<uint8_t>(2000, 0x11));  // longer than the new one
  EXPECT_TRUE(save());
  EXPECT_EQ(panel_test::file_bytes(drive_c / "QMPS2.INI"), panel_test::first_bytes(block));
  EXPECT_EQ(files(), std::vector<std::string>{"QMPS2.INI"});
}

TEST_F(SaveSettingsTest, FailuresNameWhatFailedAndLeaveTheOldFile) {
  struct Case {
    const char* name;
    std::string path;
    // An empty value means no disk fault, while 0 means the disk is full from the first byte.
    std::optional<uint32_t> bytes_before_disk_full;
    const char* result;
  };
  const Case cases[] = {
      {"write stops halfway", "C:\\QMPS2.INI", 100, "FAILED - disk full writing C:\\QMPS2.$$$"},
      {"nothing written at all", "C:\\QMPS2.INI", 0, "FAILED - disk full writing C:\\QMPS2.$$$"},
      {"one byte short", "C:\\QMPS2.INI", 527, "FAILED - disk full writing C:\\QMPS2.$$$"},
      {"folder missing", "C:\\NO_DIR\\QMPS2.INI", std::nullopt, "FAILED - cannot create C:\\NO_DIR\\QMPS2.$$$"},
      {"no path from the driver", "", std::nullopt, "FAILED - the driver names no settings file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    console.out.clear();
    start_with(sample_block(c.path));
    put_file(drive_c / "QMPS2.INI", kOldFile);
    // This tests whether a limit is present, not its value, so the case with 0 bytes still sets up
    // the fault.
    if (c.bytes_before_disk_full) pc.dos().fail_next_write_after(*c.bytes_before_disk_full);
    EXPECT_FALSE(save());
    EXPECT_EQ(console.out, progress(c.path, c.result));
    EXPECT_EQ(panel_test::file_bytes(drive_c / "QMPS2.INI"), kOldFile);
    EXPECT_EQ(files(), std::vector<std::string>{"QMPS2.INI"});  // no partial file left behind
  }
}

TEST_F(SaveSettingsTest, AFileThatCannotBeReplacedLeavesTheNewSettingsBesideIt) {
  start_with(sample_block());
  put_file(drive_c / "QMPS2.INI", kOldFile);
  make_read_only("C:\\QMPS2.INI");
  EXPECT_FALSE(save());
  EXPECT_EQ(console.out, progress("C:\\QMPS2.INI",
                                  "FAILED - cannot replace C:\\QMPS2.INI; the new settings are in C:\\QMPS2.$$$"));
  EXPECT_EQ(panel_test::file_bytes(drive_c / "QMPS2.INI"), kOldFile);
  // Unlike the failures above, the temporary file has to stay, as it holds the complete new
  // settings.
  EXPECT_EQ(panel_test::file_bytes(drive_c / "QMPS2.$$$"), panel_test::first_bytes(block));
}

TEST_F(SaveSettingsTest, ASettingsFileInAFolderAndWithoutExtension) {
  fs::create_directory(drive_c / "DRV");
  start_with(sample_block("C:\\DRV\\SETTINGS"));
  EXPECT_TRUE(save());
  EXPECT_EQ(panel_test::file_bytes(drive_c / "DRV" / "SETTINGS"), panel_test::first_bytes(block));
  // With no extension to replace, the temporary name is the file name plus .$$$, in the same
  // folder.
  EXPECT_FALSE(fs::exists(drive_c / "DRV" / "SETTINGS.$$$"));
}

}  // namespace
