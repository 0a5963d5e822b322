// The terminal frontend in a graphics mode: the picture drawn in half
// blocks, and mouse presses as touches on the picture.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/pc/machine/emulated_pc.h"
#include "host/ui/terminal_frontend.h"
#include "tests/support/program_run.h"
#include "tests/ui/bios_calls.h"
#include "tests/ui/pipe_terminal.h"

namespace {

class RecordingPointer : public host::PointerInput {
 public:
  void press(double fx, double fy) override { presses.push_back({fx, fy}); }
  void release() override {}
  std::vector<std::pair<double, double>> presses;
};

// The frontend over two pipes: no terminal size is known, so a graphics
// mode is drawn on an ordinary 80x25.
class TerminalGraphicsFrontend : public ::testing::Test, protected ui_test::PipeTerminal {
 protected:
  TerminalGraphicsFrontend() : pc_(host::PcConfig{dir_.path(), true, true}) { pc_.set_pointer_input(&pointer_); }
  void set_mode(uint16_t mode) { ui_test::set_mode(pc_, mode); }

  test_support::TempFolder dir_;
  host::EmulatedPc pc_;
  RecordingPointer pointer_;
};

TEST_F(TerminalGraphicsFrontend, DrawsThePictureInHalfBlocks) {
  set_mode(0x13);
  // The top half of the screen in colour 4, the bottom half in colour 2.
  for (uint32_t i = 0; i < 320 * 200; ++i)
    pc_.poke8(pc::FarPtr{0xA000, static_cast<uint16_t>(i)}, i < 320 * 100 ? 4 : 2);
  // A one-pixel line across the middle of the top half, so that one cell
  // row has two colours.
  for (uint16_t x = 0; x < 320; ++x) pc_.poke8(pc::FarPtr{0xA000, static_cast<uint16_t>(48 * 320 + x)}, 15);
  host::TerminalFrontend frontend(options());
  frontend.open();
  frontend.present(pc_);
  const std::string out = drawn();
  EXPECT_NE(out.find("\xE2\x96\x80"), std::string::npos) << "an upper half block";
  EXPECT_EQ(out.find("graphics mode"), std::string::npos) << "the picture, not the note";
  const host::Frame picture = pc_.frame();
  const host::Rgb top = picture.pixels[0], bottom = picture.pixels[320 * 199];
  for (const host::Rgb& c : {top, bottom}) {
    const std::string sgr = "48;2;" + std::to_string(c.r) + ";" + std::to_string(c.g) + ";" + std::to_string(c.b);
    EXPECT_NE(out.find(sgr), std::string::npos) << "the background colour " << sgr;
  }
  frontend.close();
}

// 640x480 on 80x25, the last row the status line: 64 columns of 48 half
// rows, centred from column 8.
TEST_F(TerminalGraphicsFrontend, PressesLandOnThePictureAsGlass) {
  set_mode(0x12);
  host::TerminalFrontend frontend(options());
  frontend.open();
  frontend.present(pc_);
  EXPECT_NE(drawn().find(" 640x480 graphics scaled to 64x48 half blocks: 1:10 "), std::string::npos);
  type("\x1b[<0;9;1M\x1b[<0;41;13M\x1b[<0;1;1M\x1b[<0;80;25M");
  frontend.pump(pc_, 100);
  ASSERT_EQ(pointer_.presses.size(), 4u);
  const std::pair<double, double> want[] = {
      {0.5 / 64, 1.0 / 48},    // top left cell of the picture
      {32.5 / 64, 25.0 / 48},  // the middle
      {0.5 / 64, 1.0 / 48},    // left of the picture: its left edge
      {63.5 / 64, 47.0 / 48},  // right of it, on the status line: its bottom right
  };
  for (size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE("press " + std::to_string(i));
    EXPECT_DOUBLE_EQ(pointer_.presses[i].first, want[i].first);
    EXPECT_DOUBLE_EQ(pointer_.presses[i].second, want[i].second);
  }

  // Back in a text mode, presses are on text cells again.
  set_mode(0x03);
  frontend.present(pc_);
  type("\x1b[<0;41;13M");
  frontend.pump(pc_, 100);
  ASSERT_EQ(pointer_.presses.size(), 5u);
  EXPECT_DOUBLE_EQ(pointer_.presses[4].first, 40.5 / 80);
  EXPECT_DOUBLE_EQ(pointer_.presses[4].second, 12.5 / 25);
  frontend.close();
}

// A text the program drew in pixels at 640 x 480 and noted: shown whole as
// terminal text while the glass shows it; a press on a letter touches it.
TEST_F(TerminalGraphicsFrontend, ANotedTextIsShownAsTextAndPressedWhereItIs) {
  set_mode(0x101);
  // One pixel of colour 15 in each 8 x 16 cell of "CALIBRATION" at 248, 48
  // (window A's first bank holds the first 102 lines).
  for (int i = 0; i < 11; ++i)
    pc_.poke8(pc::FarPtr{0xA000, static_cast<uint16_t>((48 + 8) * 640 + 248 + i * 8 + 3)}, 15);
  pc::ScreenNote note;
  note.x = 248, note.y = 48, note.width = 8, note.height = 16, note.colour = 15;
  note.text = "CALIBRATION";
  pc_.note(note);
  host::TerminalFrontend frontend(options());
  frontend.open();
  frontend.present(pc_);
  EXPECT_NE(drawn().find("CALIBRATION"), std::string::npos);
  // Centred on columns 8 + 24.8 to 8 + 33.6: from column 32 (33 1-based),
  // on row 2 (y 56 at 20 lines a row).
  type("\x1b[<0;34;3M");
  frontend.pump(pc_, 100);
  ASSERT_EQ(pointer_.presses.size(), 1u);
  EXPECT_DOUBLE_EQ(pointer_.presses[0].first, (248 + 8 + 4) / 640.0) << "the A";
  EXPECT_DOUBLE_EQ(pointer_.presses[0].second, 56 / 480.0);
  frontend.close();

  // Cleared from the glass, it is the picture again.
  for (int i = 0; i < 11; ++i)
    pc_.poke8(pc::FarPtr{0xA000, static_cast<uint16_t>((48 + 8) * 640 + 248 + i * 8 + 3)}, 0);
  host::TerminalFrontend again(options());
  again.open();
  again.present(pc_);
  EXPECT_EQ(drawn().find("CALIBRATION"), std::string::npos);
  again.close();
}

}  // namespace
