// Start-up: the banner, the data file that cannot be used, the OEM name.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/portsetup/portconf_fixture.h"

namespace {

using namespace portconf_test;

const std::string kBanner =
    "\r\n\r\nTouchScreen - Serial Port Parameter Setup Version 7.2.PS2\r\n" + std::string(78, '-') + "\r\n";

// Unlike the other fixtures, this one writes no data file: its absence is itself a case here.
class StartupTest : public PortconfTest {};

TEST_F(StartupTest, AFileThatCannotBeUsedEndsTheRunWithThreeTones) {
  struct Case {
    const char* name;
    std::vector<uint8_t> file;  // none when empty and `missing`
    bool missing;
    const char* message;
  };
  // 31 bytes are one fewer than the standard file's four ports of 8 bytes.
  const Case cases[] = {
      {"missing", {}, true, "Fail to open file: QMCOMSET.INI!"},
      {"short", Bytes(31, 0x11), false, "File to read file: QMCOMSET.INI!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one emulated PC, so output, tones and file of the case before must go first.
    console.out.clear();
    pc.speaker().clear_events();
    std::filesystem::remove(drive_c / "QMCOMSET.INI");
    if (!c.missing) put_data_file(c.file);
    // With no steps the program has to end by itself, and with status 0 despite the failure;
    // waiting for a key would give kStillRunning.
    EXPECT_EQ(run({}), 0);
    EXPECT_EQ(console.out, kBanner + "\r\n" + c.message + "\r\n");
    EXPECT_EQ(tones_heard(), (std::vector<int>{1000, 1000, 1000}));
    // A PC timer tick lasts 65536 / 1193182 s, about 54.9 ms; 5 percent allows some 2.7 ms either
    // way.
    for (const host::ToneEvent& e : pc.speaker().events())
      EXPECT_NEAR(static_cast<double>(e.duration_ns), 54925493.0, 54925493.0 * 0.05) << "a clock tick each";
    // The unusable file must stay as it was, byte for byte.
    if (!c.missing) {
      EXPECT_EQ(data_file(), c.file);
    }
  }
}

TEST_F(StartupTest, TheOemNameIsTheFileFirstLine) {
  struct Case {
    const char* name;
    std::string oem;
    const char* title;
    const char* echoed;  // written before the banner
  };
  // The echo is CR LF followed by the byte that ended the name, CR or LF; a name ended by the
  // file's end or the 30-byte limit echoes nothing.
  const Case cases[] = {
      {"a line and more", "ACME\r\nmore", "ACME", "\r\n\r"},
      {"a line feed alone", "ACME\nmore", "ACME", "\r\n\n"},
      {"no line end", "ACME Corp", "ACME Corp", ""},
      {"cut at 30 bytes", std::string(40, 'x'), "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxx", ""},
      {"blanks stay", " ACME ", " ACME ", ""},
      {"a first line of nothing", "\r\nACME", "TouchScreen", "\r\n\r"},
      {"an empty file", "", "TouchScreen", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    console.out.clear();
    test_support::write_text(drive_c / "QMDOSINF.OEM", c.oem);
    run({});  // no data file: the run ends after the banner
    const std::string banner =
        "\r\n\r\n" + std::string(c.title) + " - Serial Port Parameter Setup Version 7.2.PS2\r\n" + std::string(78, '-') + "\r\n";
    // The cut falls before the blank line of the error message, so the banner keeps its own last
    // CR LF.
    EXPECT_EQ(console.out.substr(0, console.out.find("\r\nFail to open")), c.echoed + banner);
  }
}

}  // namespace
