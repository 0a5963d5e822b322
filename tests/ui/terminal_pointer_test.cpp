// The mouse in the terminal over the simulated touch driver: motion moves
// the pointer as a touch there would, the pointer is drawn where the driver
// shows it, in text modes and over a graphics picture.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "host/pc/machine/emulated_pc.h"
#include "host/touch/touch_driver.h"
#include "host/ui/pointer_overlay.h"
#include "host/ui/terminal_frontend.h"
#include "tests/support/program_run.h"
#include "tests/ui/pipe_terminal.h"

namespace {

using host::PointerInput;

TEST(PointerOverlay, TextPointerInvertsTheCellUnderIt) {
  const struct {
    PointerInput::Shown pointer;
    int cols;
    int row, col;  // -1: off the screen
  } cases[] = {
      {{0, 0, 640, 200}, 80, 0, 0},
      {{327, 103, 640, 200}, 80, 12, 40},
      {{639, 199, 640, 200}, 80, 24, 79},
      {{31, 8, 640, 200}, 40, 1, 1},        // 40 columns: 16 positions a cell
      {{640, 0, 640, 200}, 80, -1, -1},     // beyond the extent
      {{-1, 0, 640, 200}, 80, -1, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.pointer.x) + "," + std::to_string(c.pointer.y) + " in " + std::to_string(c.cols));
    host::TextScreen screen;
    screen.cols = c.cols;
    screen.cells.assign(static_cast<size_t>(c.cols * 25), host::ScreenCell{'a', 0x1F});
    host::draw_text_pointer(screen, c.pointer);
    for (int row = 0; row < 25; ++row)
      for (int col = 0; col < c.cols; ++col) {
        const host::ScreenCell cell = screen.at(row, col);
        const bool under = row == c.row && col == c.col;
        ASSERT_EQ(cell.attr, under ? 0x60 : 0x1F) << row << "," << col;
        ASSERT_EQ(cell.ch, 'a');
      }
  }
}

TEST(PointerOverlay, AttributeTable) {
  const struct {
    uint8_t attr, shown;
  } cases[] = {{0x07, 0x70}, {0x70, 0x07}, {0x1F, 0x60}, {0x9E, 0x61}, {0x00, 0x77}, {0xFF, 0x00}};
  for (const auto& c : cases) EXPECT_EQ(host::pointer_attribute(c.attr), c.shown) << int(c.attr);
}

TEST(PointerOverlay, PicturePointerInvertsTheTerminalCellUnderIt) {
  host::TerminalFrame frame(20, 10);
  for (int row = 2; row < 8; ++row)
    for (int col = 4; col < 16; ++col) frame.at(row, col) = host::TerminalCell{U'\u2580', {10, 20, 30}, {200, 100, 0}, false, false};
  const host::PictureArea area{4, 2, 12, 12};  // 12 cells across, 6 rows of two half cells
  host::draw_picture_pointer(frame, area, PointerInput::Shown{320, 100, 640, 200});  // the middle
  const host::TerminalCell& cell = frame.at(2 + 3, 4 + 6);
  EXPECT_EQ(cell.fg, (host::Rgb{245, 235, 225}));
  EXPECT_EQ(cell.bg, (host::Rgb{55, 155, 255}));
  EXPECT_EQ(frame.at(5, 9).fg, (host::Rgb{10, 20, 30})) << "one cell only";
}

// The whole road, with the touch driver and with the plain mouse driver.
class TerminalPointerTest : public ::testing::TestWithParam<host::touch::DriverKind>,
                            protected ui_test::PipeTerminal {
 protected:
  TerminalPointerTest()
      : pc_(host::PcConfig{drive_c_.path(), true, true}),
        driver_(GetParam(), host::touch::PanelOptions{}, pc_, drive_c_.path(), warnings_) {
    pc_.install_int33(&driver_);
    pc_.set_pointer_input(&driver_);
  }
  pc::Regs mouse(uint16_t function) {
    pc::Regs r{};
    r.ax = function;
    pc_.intr(0x33, r);
    return r;
  }
  test_support::TempFolder drive_c_;
  host::EmulatedPc pc_;
  std::ostringstream warnings_;
  host::touch::TouchDriver driver_;
};

TEST_P(TerminalPointerTest, MouseMotionMovesTheDriversPointerAndItIsDrawnThere) {
  host::TerminalFrontend frontend(options());
  frontend.open();
  mouse(0);
  mouse(1);  // shown
  frontend.present(pc_);
  const std::string first = drawn();
  EXPECT_NE(first.find("\x1b[13H" + std::string(40, ' ') + "\x1b[38;2;0;0;0;48;2;170;170;170m "), std::string::npos)
      << "at rest in the middle, 07h inverted to 70h";

  type("\x1b[<35;11;4M");  // cell 3,10, no button
  frontend.pump(pc_, 100);
  const pc::Regs status = mouse(3);
  EXPECT_EQ(status.bx, 0) << "hovering touches nothing";
  EXPECT_EQ(status.cx, 84) << "10.5 / 80 of 640";
  EXPECT_EQ(status.dx, 28) << "3.5 / 25 of 200";
  frontend.present(pc_);
  const std::string moved = drawn();
  EXPECT_NE(moved.find("\x1b[4;11H"), std::string::npos);
  EXPECT_LT(moved.size(), 100u);

  type("\x1b[<0;11;4M");  // a click where it points
  frontend.pump(pc_, 100);
  const pc::Regs pressed = mouse(3);
  EXPECT_EQ(pressed.bx, 1);
  EXPECT_EQ(pressed.cx, 84);
  EXPECT_EQ(pressed.dx, 28);
  type("\x1b[<0;11;4m");
  frontend.pump(pc_, 100);
  drawn();

  mouse(2);  // hidden
  frontend.present(pc_);
  EXPECT_EQ(drawn(), "\x1b[?25l\x1b[4;11H \x1b[H\x1b[?25h")
      << "the cell as the screen has it, in the colours already set";
}

// Without colours the pointer is the cell in reverse video, whatever its
// attribute: an inverted attribute may look as the cell did.
TEST_P(TerminalPointerTest, WithoutColoursThePointerIsReverseVideo) {
  host::TerminalOptions o = options();
  o.colours = host::ColourDepth::monochrome;
  host::TerminalFrontend frontend(o);
  frontend.open();
  const uint16_t middle = (12 * 80 + 40) * 2;
  pc_.poke8(pc::FarPtr{0xB800, static_cast<uint16_t>(middle + 1)}, 0x1F);  // a blank, white on blue
  mouse(0);
  frontend.present(pc_);
  drawn();
  mouse(1);
  frontend.present(pc_);
  EXPECT_EQ(drawn(), "\x1b[?25l\x1b[13;41H\x1b[7m \x1b[H\x1b[?25h");
}

INSTANTIATE_TEST_SUITE_P(Drivers, TerminalPointerTest,
                         ::testing::Values(host::touch::DriverKind::Touch, host::touch::DriverKind::Mouse));

}  // namespace
