// Whole control-panel runs up to their end: the driver handshake, the
// banner, the OEM name, and the settings file written at exit.
#include <gmock/gmock.h>

#include <array>
#include <filesystem>
#include <string>

#include "host/pc/dos/dos.h"
#include "host/pc/machine/speaker.h"
#include "tests/panel/panel_fixture.h"

namespace {

using core_test::EmulatedPcTest;
using core_test::ScriptedDriver;
using panel_test::banner;
using panel_test::sample_block;

// Runs the control panel on an emulated PC and compares what is left behind: console text, driver
// calls, speaker tones, screen and files. The fixture installs a scripted driver and its setting
// block before a test body starts; a test then changes the driver's answers, the files or the
// disk, and calls run_padconf with the keys to feed. Output, call log, tones and files stay from
// one run to the next within a test, so a test that looks at a second run first clears what it
// will compare.
constexpr const char* kNotFound = "\r\n\r\nQMPS2 - TouchScreen Driver NOT FOUND!\r\n";
// Counts tones in the speaker log, not beeps. A missing driver and a refused block both have to
// give this number.
constexpr size_t kErrorBeepTones = 9;

class StartupTest : public EmulatedPcTest {
 protected:
  // Members are initialised before this body runs, so driver and block are ready here although
  // they are declared further down.
  StartupTest() {
    pc.install_int33(&driver);
    poke_bytes(ScriptedDriver::kBlockAt, block);
  }

  // The path stays the INI name even when the save fails; the temporary file's name then appears
  // inside the result text.
  std::string save_text(std::string_view path = "C:\\QMPS2.INI", std::string_view result = "OK") {
    return "\r\n\r\nSave All Settings To " + std::string(path) + " ... " + std::string(result) + "\r\n\r\n";
  }
  bool settings_file_exists() const { return std::filesystem::exists(drive_c / "QMPS2.INI"); }

  // Kept after it is copied into emulated memory, so that a saved file can be compared with it.
  std::vector<uint8_t> block = sample_block();
  ScriptedDriver driver;
};

TEST_F(StartupTest, WithTheDriverPresentTheRunSavesAndEndsWithZero) {
  // Esc and Enter on "Save & Exit" (current on the first screen) both lead
  // to the one exit sequence.
  for (const char* way_out : {"Esc", "Enter"}) {
    SCOPED_TRACE(way_out);
    console.out.clear();
    console.err.clear();
    driver.calls.clear();
    // Without this, the second pass could succeed on the file the first one saved.
    std::filesystem::remove(drive_c / "QMPS2.INI");
    EXPECT_EQ(run_padconf(panel_test::leave_with(way_out)), 0);
    // The banner at start, and again after the screen is cleared at exit.
    EXPECT_EQ(console.out, banner() + banner() + save_text());
    EXPECT_EQ(console.err, "");
    // Nothing was changed: the file is the block's first 528 bytes, the spare
    // bytes 528-539 and the path area not among them.
    EXPECT_EQ(panel_test::file_bytes(drive_c / "QMPS2.INI"), panel_test::first_bytes(block));
    EXPECT_FALSE(std::filesystem::exists(drive_c / "QMPS2.$$$"));
    EXPECT_TRUE(driver.calls_of(0x8005).empty());  // no setting command without a change
    // One call of each for a whole run. 8006h comes after the identity check: the missing-driver
    // cases below expect none.
    EXPECT_EQ(driver.calls_of(0x8000).size(), 1u);
    EXPECT_EQ(driver.calls_of(0x8006).size(), 1u);
  }
}

TEST_F(StartupTest, ExitLeavesTheTextCursorVisibleAndTheScreenOnlyWithTheExitText) {
  // The top left cell of colour text memory. The expected exit text has no Z, so finding one would
  // mean the screen was not cleared.
  pc.poke8(pc::FarPtr{0xB800, 0}, 'Z');  // something on the screen before the run
  EXPECT_EQ(run_padconf(panel_test::leave_with()), 0);
  const host::TextScreen screen = pc.text_screen();
  EXPECT_TRUE(screen.cursor_visible);
  const std::string text = screen.text();
  EXPECT_THAT(text, testing::HasSubstr("Save All Settings To C:\\QMPS2.INI ... OK"));
  EXPECT_THAT(text, testing::Not(testing::HasSubstr("Z")));
  // The exit banner starts after the clear: two line breaks, then the title on row 2.
  EXPECT_EQ(screen.row_text(2).substr(0, 11), "TouchScreen");
  // "Save All Settings To " is 21 characters long, so the path begins at column 21.
  EXPECT_EQ(screen.at(6, 21).attr, 0x0F);  // the path in bright white
}

// The main screen loads the panel's own 16 colours; the exit puts back the
// ones in force before the run.
TEST_F(StartupTest, TheMainScreenHasThePanelColoursAndTheExitPutsTheOldOnesBack) {
  // The row is the colour number; the columns are red, green and blue from 0 to 63.
  const int panel_colours[16][3] = {{0, 0, 0},   {21, 21, 63}, {10, 30, 10}, {0, 40, 40}, {63, 0, 0},  {0, 12, 12},
                                    {40, 40, 40}, {63, 63, 63}, {21, 21, 21}, {0, 0, 21}, {0, 63, 0},  {0, 63, 63},
                                    {63, 0, 0},   {63, 43, 0},  {63, 63, 0},  {63, 63, 63}};
  const std::array<host::Rgb, 16> before = pc.text_screen().colours;
  std::array<host::Rgb, 16> on_main_screen{};
  // The colours are copied while the main screen is up, because the exit has replaced them by the
  // time the run returns.
  std::vector<core_test::Step> steps{core_test::when_shown(
      "Save & Exit", [&](const host::TextScreen& s) { on_main_screen = s.colours; })};
  steps.push_back(core_test::key("Esc"));
  EXPECT_EQ(run_padconf(steps), 0);
  for (int i = 0; i < 16; ++i) {
    SCOPED_TRACE("colour " + std::to_string(i));
    const host::Rgb& c = on_main_screen[static_cast<size_t>(i)];
    // 6-bit intensities shown in 8 bits: within one step of v * 255 / 63.
    EXPECT_NEAR(c.r, panel_colours[i][0] * 255 / 63, 1);
    // Integer division cuts the fraction: 40 * 255 / 63 is 161.9 and gives 161, so the tolerance
    // lets 162 pass as well.
    EXPECT_NEAR(c.g, panel_colours[i][1] * 255 / 63, 1);
    EXPECT_NEAR(c.b, panel_colours[i][2] * 255 / 63, 1);
  }
  EXPECT_TRUE(pc.text_screen().colours == before);
}

TEST_F(StartupTest, AnyOtherIdentityIsTakenForAMissingDriver) {
  struct Case {
    const char* name;
    bool installed;
    bool extensions;
    uint16_t identity;
  };
  // The case with swapped letters, 4D51h, implies that 514Dh is the accepted word. 5100h has the
  // right high byte alone, so both bytes must be compared.
  const Case cases[] = {
      {"no driver", false, true, 0},
      {"plain mouse driver", true, false, 0},
      {"letters in the other order", true, true, 0x4D51},
      {"lower case letters", true, true, 0x716D},
      {"another maker", true, true, 0x5859},
      {"one letter right", true, true, 0x5100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    console.out.clear();
    driver.calls.clear();
    pc.speaker().clear_events();
    // The one driver object serves all cases, so each pass sets its presence, extensions and
    // identity anew.
    pc.install_int33(c.installed ? &driver : nullptr);
    driver.touch_extensions = c.extensions;
    driver.identity = c.identity;
    // No keys are fed: the program has to end by itself, before any screen that waits for one.
    EXPECT_EQ(run_padconf(), 0);
    EXPECT_EQ(console.out, kNotFound);
    EXPECT_EQ(pc.speaker().events().size(), kErrorBeepTones);
    EXPECT_TRUE(driver.calls_of(0x8006).empty());
    EXPECT_FALSE(settings_file_exists());
    // "Glidex" is part of the banner title, so this shows that the banner was not drawn on the
    // screen either.
    EXPECT_THAT(pc.text_screen().text(), testing::Not(testing::HasSubstr("Glidex")));
  }
}

TEST_F(StartupTest, RefusedSettingBlockEndsAfterTheBanner) {
  // The identity keeps its accepted value, so the run gets past the handshake and prints the
  // banner once; the second banner belongs to the exit sequence, which is not reached.
  driver.block_answer = 1;
  EXPECT_EQ(run_padconf(), 0);
  EXPECT_EQ(console.out, banner() + "\r\n\r\nFail to get information of driver!\r\n");
  EXPECT_EQ(pc.speaker().events().size(), kErrorBeepTones);
  EXPECT_FALSE(settings_file_exists());
  EXPECT_TRUE(driver.calls_of(0x8005).empty());
}

TEST_F(StartupTest, OemNameFileGivesTheFirstLineOfItsFirstThirtyBytes) {
  struct Case {
    const char* name;
    std::string contents;
    std::string oem;
  };
  // The contents are cut to 30 bytes and then at the first line break; an empty result falls back
  // to "TouchScreen". With 30 letters and a break, the break lies at bytes 30 and 31, past the
  // cut, and all 30 letters stay. A name after an empty first line is not used.
  const Case cases[] = {
      {"four letters", "ACME", "ACME"},
      {"a line and more", "ACME\r\nsecond line", "ACME"},
      {"line feed alone", "Big Touch\nCo", "Big Touch"},
      {"longer than thirty", std::string(45, 'N'), std::string(30, 'N')},
      {"break just past thirty", std::string(30, 'L') + "\r\n", std::string(30, 'L')},
      {"blanks kept", "  Spaced  \r\n", "  Spaced  "},
      {"empty file", "", "TouchScreen"},
      {"empty first line", "\r\nACME", "TouchScreen"},
      {"line feed first", "\nACME", "TouchScreen"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    console.out.clear();
    std::filesystem::remove(drive_c / "QMPS2.INI");
    test_support::write_text(drive_c / "QMDOSINF.OEM", c.contents);
    EXPECT_EQ(run_padconf(panel_test::leave_with()), 0);
    // The compared part runs on through the version text, so a name cut too late fails as surely
    // as one cut too early. The exit output behind it is left out.
    EXPECT_EQ(console.out.substr(0, banner(c.oem + " - DOS Glidex Control Panel Version 7.2.PS2").size()),
              banner(c.oem + " - DOS Glidex Control Panel Version 7.2.PS2"));
  }
}

TEST_F(StartupTest, OemNameIsFoundWhateverTheCaseOfItsFileName) {
  test_support::write_text(drive_c / "qmdosinf.oem", "ACME");
  EXPECT_EQ(run_padconf(panel_test::leave_with()), 0);
  EXPECT_THAT(console.out, testing::StartsWith("\r\n\r\nACME - DOS Glidex Control Panel Version 7.2.PS2\r\n"));
}

TEST_F(StartupTest, EachRunStartsFromTheStartValues) {
  test_support::write_text(drive_c / "QMDOSINF.OEM", "ACME");
  EXPECT_EQ(run_padconf(panel_test::leave_with()), 0);
  // With the file gone, an "ACME" in the second run could come only from a value kept since the
  // first.
  std::filesystem::remove(drive_c / "QMDOSINF.OEM");
  console.out.clear();
  EXPECT_EQ(run_padconf(panel_test::leave_with()), 0);
  EXPECT_EQ(console.out, banner() + banner() + save_text());  // not "ACME" from the run before
}

TEST_F(StartupTest, AFailedSaveIsReportedAndTheRunStillEndsWithZero) {
  // The file is 528 bytes long, so the write breaks off after 100 of them, with a part already on
  // the disk.
  pc.dos().fail_next_write_after(100);
  test_support::write_text(drive_c / "QMPS2.INI", "old settings");
  EXPECT_EQ(run_padconf(panel_test::leave_with()), 0);
  EXPECT_EQ(console.out,
            banner() + banner() + save_text("C:\\QMPS2.INI", "FAILED - disk full writing C:\\QMPS2.$$$"));
  // The failed write went to QMPS2.$$$, so the settings file must still hold its twelve old bytes.
  EXPECT_EQ(test_support::read_file(drive_c / "QMPS2.INI"), std::vector<unsigned char>({'o', 'l', 'd', ' ', 's', 'e', 't', 't', 'i', 'n', 'g', 's'}));
}

}  // namespace
