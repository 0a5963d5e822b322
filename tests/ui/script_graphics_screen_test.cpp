// Session scripts on graphics screens: expect, expect-at and dump-text read
// the characters the video BIOS drew, expect-pixel the frame dump-png
// writes.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "host/pc/dos/program_exit.h"
#include "host/pc/machine/emulated_pc.h"
#include "host/ui/headless_runner.h"
#include "host/ui/script.h"
#include "tests/support/program_run.h"
#include "tests/ui/bios_calls.h"

namespace {

using host::HeadlessRunner;

using ui_test::int10;
using ui_test::set_mode;

// "TEXT" at (row, col) through AH=09h, one character at a time, as a
// program's BIOS_SAY writes it.
void say(host::EmulatedPc& pc, int row, int col, const std::string& text, uint8_t colour) {
  // AH=09h leaves the cursor where it is, so each character gets its own AH=02h first. DX takes
  // the row in its high byte and the column in its low one: row 3, column 5 is 0x0305.
  for (size_t i = 0; i < text.size(); ++i) {
    int10(pc, 0x0200, 0, 0, static_cast<uint16_t>(row << 8 | (col + static_cast<int>(i))));
    // The cast to uint8_t keeps a character above 0x7F from extending its sign into AH and calling
    // another function. BX holds page 0 and the colour, CX a count of one.
    int10(pc, static_cast<uint16_t>(0x0900 | static_cast<uint8_t>(text[i])), colour, 1);
  }
}

// A machine of its own for a case, without a program: the script runs against whatever the test
// has drawn. `dir` stands before `pc` because members are built in order and the machine's
// configuration takes the folder's path. `diagnostics` gathers the messages of all runs made with
// the same Fixture.
struct Fixture {
  test_support::TempFolder dir;
  host::EmulatedPc pc{host::PcConfig{dir.path(), true, true}};
  std::ostringstream diagnostics;
  host::RunnerOptions options() {
    host::RunnerOptions o;
    o.drive_c = dir.path();
    o.diagnostics = &diagnostics;
    o.timeout_ms = 200;
    return o;
  }
  // Runs `text` against the screen as it stands; the status as the run ends it.
  int run(const std::string& text, bool program_ended) {
    std::string error;
    auto script = host::parse_script(text, error);
    EXPECT_TRUE(script) << error;
    HeadlessRunner runner(*script, options());
    // The way a script is carried out when the program is already over: finish() does the work and
    // turns a failed check into its return value.
    if (program_ended) return runner.finish(pc, 0);
    // The way of a running program: on_idle() is called as if the program idled, until the script
    // is through. A failed check arrives here as ProgramStopped, and its status becomes the
    // result; reaching the end of the script gives 0.
    try {
      while (!runner.finished()) runner.on_idle(pc);
    } catch (const host::ProgramStopped& stop) {
      return stop.status;
    }
    return 0;
  }
};

// One mode for each way of storing pixels: CGA's interleaved lines with two bits (04h) and one bit
// (06h) a pixel, the 16-colour planes (0Dh, 12h), one byte a pixel (13h) and the VESA mode 101h.
// Modes 04h, 0Dh and 13h have 40 columns, so a text placed here must end before column 40.
constexpr uint16_t kModes[] = {0x04, 0x06, 0x0D, 0x12, 0x13, 0x101};

TEST(ScriptGraphicsScreen, ExpectAndDumpTextReadWhatTheBiosDrew) {
  for (const uint16_t mode : kModes) {
    // Both ways through Fixture::run must agree, so every mode is tried with the program running
    // and ended.
    for (const bool ended : {false, true}) {
      SCOPED_TRACE(::testing::Message() << "mode " << std::hex << mode << (ended ? ", program ended" : ""));
      Fixture f;
      set_mode(f.pc, mode);
      say(f.pc, 3, 5, "Touch", 0x0F);
      const auto dump = f.dir / "screen.txt";
      EXPECT_EQ(f.run("expect \"Touch\"\nexpect-at 3 5 \"Touch\"\ndump-text " + dump.string() + "\n", ended), 0)
          << f.diagnostics.str();
      std::ifstream in(dump);
      std::string line;
      // The dump has one line for each screen row, so the fourth read leaves row 3 in `line`. The
      // comparison below wants five blanks for columns 0 to 4 and nothing after the text.
      for (int row = 0; row <= 3; ++row) std::getline(in, line);
      EXPECT_EQ(line, "     Touch");
    }
  }
}

TEST(ScriptGraphicsScreen, AClearedScreenNoLongerHasTheText) {
  Fixture f;
  set_mode(f.pc, 0x12);
  say(f.pc, 0, 0, "Target", 0x0F);
  // CX is the upper left corner (0, 0) and DX the lower right: 0x1D4F is row 29, column 79, the
  // last cell of mode 12h's 80x30. The characters must be forgotten along with the pixels, or the
  // expect would still find them.
  int10(f.pc, 0x0600, 0x0000, 0x0000, 0x1D4F);  // AH=06h AL=0: the whole screen
  EXPECT_EQ(f.run("expect \"Target\"\n", false), HeadlessRunner::kFailedStatus);
  EXPECT_NE(f.diagnostics.str().find("script line 1: expect \"Target\": not met"), std::string::npos)
      << f.diagnostics.str();
}

// Mode 13h: a red square at (100, 50) to (103, 53) drawn straight into
// video memory in DAC register 4 (the default palette's red, AA0000).
void draw_square(host::EmulatedPc& pc) {
  // Setting the mode also clears the screen, so the pixels round the square are black, as the
  // checks beside it need.
  set_mode(pc, 0x13);
  // A byte is a pixel and a line has 320 of them: (100, 50) lies at 50 * 320 + 100 = 16100.
  for (uint16_t y = 50; y < 54; ++y)
    for (uint16_t x = 100; x < 104; ++x) pc.poke8(pc::FarPtr{0xA000, static_cast<uint16_t>(y * 320 + x)}, 4);
}

// The square ends at x = 103, so 103 and 104 test its edge from both sides. Column 320 is the
// first one off the screen and must give an error of its own, not a colour.
TEST(ScriptGraphicsScreen, ExpectPixelChecksTheColourShown) {
  const struct {
    const char* line;
    int status;
    const char* message;  // in the diagnostics when the check fails
  } cases[] = {
      {"expect-pixel 100 50 AA0000", 0, ""},
      {"expect-pixel 103 53 aa0000", 0, ""},
      {"expect-pixel 104 53 000000", 0, ""},
      {"expect-pixel 104 53 AA0000", HeadlessRunner::kFailedStatus, "the pixel shows 000000"},
      {"expect-pixel 320 0 000000", HeadlessRunner::kFailedStatus, "the pixel is outside the 320x200 screen"},
  };
  for (const auto& k : cases) {
    for (const bool ended : {false, true}) {
      SCOPED_TRACE(std::string(k.line) + (ended ? ", program ended" : ""));
      Fixture f;
      draw_square(f.pc);
      EXPECT_EQ(f.run(std::string(k.line) + "\n", ended), k.status) << f.diagnostics.str();
      // Cases that pass have an empty message, which find() meets at position 0, so this line
      // checks only the failing ones.
      EXPECT_NE(f.diagnostics.str().find(k.message), std::string::npos) << f.diagnostics.str();
    }
  }
}

TEST(ScriptGraphicsScreen, ExpectPixelReadsTextModesByTheirDots) {
  Fixture f;
  set_mode(f.pc, 0x03);
  // Cell (0, 0) in white on blue: its top left dot is the background.
  f.pc.poke8(pc::FarPtr{0xB800, 0}, ' ');
  // The attribute's high half is the background, 1 for blue (0000AA), and the low half the
  // foreground. The blank has no foreground dots, so the whole cell is blue.
  f.pc.poke8(pc::FarPtr{0xB800, 1}, 0x1F);
  // 80 columns of 9 dots and 25 rows of 16 make 720x400, so (719, 399) is the last dot.
  EXPECT_EQ(f.run("expect-pixel 0 0 0000AA\nexpect-pixel 719 399 000000\n", false), 0) << f.diagnostics.str();
}

// A picture taken with dump-png, then the screen changed in one pixel, in
// its size, or the picture missing.
TEST(ScriptGraphicsScreen, ExpectPngComparesTheScreenWithAPicture) {
  // The poke at 50 * 320 + 100 blackens the square's top left pixel, which is why the message
  // names 100 50 and counts a single pixel. A screen of another size is reported by the sizes
  // alone.
  const struct {
    const char* name;
    std::function<void(host::EmulatedPc&)> change;
    int status;
    const char* message;
  } cases[] = {
      {"unchanged", [](host::EmulatedPc&) {}, 0, ""},
      {"one pixel", [](host::EmulatedPc& pc) { pc.poke8(pc::FarPtr{0xA000, 50 * 320 + 100}, 0); },
       HeadlessRunner::kFailedStatus, "1 pixels differ, the first at 100 50: the screen shows 000000, the picture has AA0000"},
      {"another mode", [](host::EmulatedPc& pc) { set_mode(pc, 0x12); }, HeadlessRunner::kFailedStatus,
       "the screen is 640x480, the picture 320x200"},
  };
  for (const auto& k : cases) {
    for (const bool ended : {false, true}) {
      SCOPED_TRACE(std::string(k.name) + (ended ? ", program ended" : ""));
      Fixture f;
      draw_square(f.pc);
      const std::string picture = (f.dir / "square.png").string();
      // ASSERT, as without the picture the comparison below would fail for another reason. The
      // second run has a new runner but the same machine, so it sees the screen as `change` left
      // it.
      ASSERT_EQ(f.run("dump-png " + picture + "\n", false), 0) << f.diagnostics.str();
      k.change(f.pc);
      EXPECT_EQ(f.run("expect-png " + picture + "\n", ended), k.status) << f.diagnostics.str();
      EXPECT_NE(f.diagnostics.str().find(k.message), std::string::npos) << f.diagnostics.str();
    }
  }
  // This Fixture never took a picture, so the file is missing: that has to fail the run and name
  // the path.
  Fixture f;
  draw_square(f.pc);
  EXPECT_EQ(f.run("expect-png " + (f.dir / "none.png").string() + "\nkey Enter\n", false), HeadlessRunner::kFailedStatus);
  EXPECT_NE(f.diagnostics.str().find("cannot read " + (f.dir / "none.png").string()), std::string::npos)
      << f.diagnostics.str();
}

// These are found while parsing, so no machine is needed. FFF has too few digits; GG0000 has the
// right length and fails on the digits themselves.
TEST(ScriptGraphicsScreen, BadPixelCommandsNameWhatIsWrong) {
  const struct {
    const char* line;
    const char* error;
  } cases[] = {
      {"expect-pixel 1 2", "line 1: expected: expect-pixel X Y RRGGBB"},
      {"expect-png", "line 1: expected: expect-png FILE"},
      {"expect-pixel -1 2 FFFFFF", "line 1: expected the pixel's X and Y, whole numbers from 0"},
      {"expect-pixel 1 2 FFF", "line 1: expected the colour as six hexadecimal digits RRGGBB, not \"FFF\""},
      {"expect-pixel 1 2 GG0000", "line 1: expected the colour as six hexadecimal digits RRGGBB, not \"GG0000\""},
  };
  for (const auto& k : cases) {
    std::string error;
    EXPECT_FALSE(host::parse_script(k.line, error)) << k.line;
    EXPECT_EQ(error, k.error);
  }
}

}  // namespace
