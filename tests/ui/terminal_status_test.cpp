// The status line of the terminal frontend over pipes, whose size is
// unknown: the frontend takes the screen's own, so an 80 x 25 text screen
// fills it and the line covers its last row only while the news presses.
#include <gtest/gtest.h>

#include <string>

#include "host/pc/machine/clock.h"
#include "host/pc/machine/emulated_pc.h"
#include "host/ui/status_line.h"
#include "host/ui/terminal_frontend.h"
#include "tests/support/program_run.h"
#include "tests/ui/pipe_terminal.h"

namespace {

class NewsPointer : public host::PointerInput {
 public:
  void press(double, double) override {}
  void release() override {}
  host::DriverNews news() const override { return news_; }
  host::DriverNews news_;
};

class TerminalStatusTest : public ::testing::Test, protected ui_test::PipeTerminal {
 protected:
  TerminalStatusTest() : pc_(host::PcConfig{drive_c_.path(), true, true}) { pc_.set_pointer_input(&pointer_); }

  void put_char(int row, int col, char ch) {
    const uint16_t at = static_cast<uint16_t>((row * 80 + col) * 2);
    pc_.poke8(pc::FarPtr{0xB800, at}, static_cast<uint8_t>(ch));
    pc_.poke8(pc::FarPtr{0xB800, static_cast<uint16_t>(at + 1)}, 0x1F);
  }
  void seconds(uint64_t s) { pc_.charge(s * host::StatusLine::kSecondNs); }

  test_support::TempFolder drive_c_;
  host::EmulatedPc pc_;
  NewsPointer pointer_;
};

TEST_F(TerminalStatusTest, CalibrationNewsCoversTheLastRowWhileItPresses) {
  put_char(24, 1, 'Z');
  host::TerminalFrontend frontend(options());
  frontend.open();
  frontend.present(pc_);
  EXPECT_NE(drawn().find('Z'), std::string::npos);

  host::FiledCalibration filed;
  filed.serial = 1;
  filed.x = {1, 511, 1022};
  filed.y = {1, 511, 1022};
  filed.direction = 4;
  filed.filed_row = 4;
  pointer_.news_.calibration = filed;
  pointer_.news_.row_in_force = 4;
  frontend.present(pc_);
  std::string shown = drawn();
  EXPECT_NE(shown.find("\x1b[25H"), std::string::npos) << "on the last row: " << shown;
  EXPECT_NE(shown.find("Row 4 filed and in force: X 1 511 1022, Y 1 511 1022"), std::string::npos) << shown;
  seconds(4);  // too long for one line of 80: the parts take turns
  frontend.present(pc_);
  EXPECT_NE(drawn().find("Panel direction 4: axes exchanged"), std::string::npos);

  seconds(host::StatusLine::kPressingNs / host::StatusLine::kSecondNs);
  frontend.present(pc_);
  shown = drawn();
  EXPECT_NE(shown.find('Z'), std::string::npos) << "the screen's row back: " << shown;
  EXPECT_EQ(shown.find("Panel direction"), std::string::npos);
}

// The hint after 10 s on the last row, or on the first where the target
// shown stands on the last row, which the line must not hide.
TEST_F(TerminalStatusTest, CalibrationScreenWithoutTouchesSaysHowToLeave) {
  const struct {
    const char* what;
    int16_t corner_row;  // of the target's centre, between two cell rows
    bool last_row;  // else the first, where the cursor stands after a frame
  } cases[] = {{"top-left target", 1, true}, {"bottom-left target", 24, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    host::TerminalFrontend frontend(options());
    frontend.open();
    pc::ScreenNote target;
    target.kind = pc::ScreenNote::Kind::kTarget;
    target.cells = true;
    target.x = 1;
    target.y = c.corner_row;
    target.width = target.height = 1;
    pc_.note(target);
    frontend.present(pc_);
    seconds(9);
    frontend.present(pc_);
    EXPECT_EQ(drawn().find(host::StatusLine::kNoTouchText), std::string::npos);
    seconds(1);
    frontend.present(pc_);
    const std::string shown = drawn();
    const std::string line = std::string("\x1b[39;49;7m ") + host::StatusLine::kNoTouchText;
    EXPECT_NE(shown.find(line), std::string::npos) << shown;
    EXPECT_EQ(shown.find("\x1b[25H") != std::string::npos, c.last_row) << shown;
    target.kind = pc::ScreenNote::Kind::kTargetGone;
    pc_.note(target);
    frontend.close();
  }
}

}  // namespace
