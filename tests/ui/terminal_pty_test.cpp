// The terminal frontend on a pseudo-terminal that knows its size: the
// question for pixel reports and what follows each answer, reports outside
// the terminal, and the message in place of a text screen the terminal is
// too small for.
#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <vector>

#include "host/pc/machine/emulated_pc.h"
#include "host/pc/machine/keyboard.h"
#include "host/ui/terminal_frontend.h"
#include "pc/key_names.h"
#include "tests/support/program_run.h"
#include "tests/ui/pty_terminal.h"

namespace {

constexpr const char* kAskPixelReports = "\x1b[?1016$p";
constexpr const char* kPixelReportsOn = "\x1b[?1016h\x1b[?1016$p";
constexpr const char* kAskAreaPixels = "\x1b[14t";

class RecordingPointer : public host::PointerInput {
 public:
  void press(double fx, double fy) override { presses.push_back({fx, fy}); }
  void release() override { ++releases; }
  void hover(double, double) override {}
  void hold_buttons(uint16_t) override {}
  std::optional<Shown> shown_pointer() const override { return std::nullopt; }
  std::vector<std::pair<double, double>> presses;
  int releases = 0;
};

class TerminalPtyTest : public ::testing::Test, protected ui_test::PtyTerminal {
 protected:
  TerminalPtyTest() : pc_(host::PcConfig{drive_c_.path(), true, true}) { pc_.set_pointer_input(&pointer_); }

  void SetUp() override { ASSERT_TRUE(ok()) << "no pseudo-terminal"; }

  void put_text(int row, int col, const std::string& text) {
    for (const char ch : text) {
      const uint16_t at = static_cast<uint16_t>((row * 80 + col++) * 2);
      pc_.poke8(pc::FarPtr{0xB800, at}, static_cast<uint8_t>(ch));
      pc_.poke8(pc::FarPtr{0xB800, static_cast<uint16_t>(at + 1)}, 0x07);
    }
  }
  std::vector<host::BiosKey> keys() {
    std::vector<host::BiosKey> out;
    host::BiosKey key;
    while (pc_.keyboard().take(key)) out.push_back(key);
    return out;
  }
  // The frontend opened on the pty and the screen drawn once.
  void start(host::TerminalFrontend& frontend) {
    frontend.open();
    frontend.present(pc_);
    opened_ = drawn();
  }
  // What the user's side sent, read in one pump; what the frontend wrote back.
  std::string answer(host::TerminalFrontend& frontend, const std::string& bytes) {
    type(bytes);
    frontend.pump(pc_, 200);
    return drawn();
  }

  test_support::TempFolder drive_c_;
  host::EmulatedPc pc_;
  RecordingPointer pointer_;
  std::string opened_;
};

bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }
int count(const std::string& text, const std::string& part) {
  int n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// 80x25 cells of 8 x 16 pixels, the size in pixels from the tty.
TEST_F(TerminalPtyTest, PixelReportsAreSwitchedOnOnlyOnceTheTerminalKnowsThem) {
  resize(80, 25, 640, 400);
  host::TerminalFrontend frontend(options());
  start(frontend);
  EXPECT_TRUE(has(opened_, kAskPixelReports)) << "open asks whether the terminal knows pixel reports";
  EXPECT_FALSE(has(opened_, "\x1b[?1016h")) << "and does not switch them on unasked";

  // A report before any answer is a cell.
  answer(frontend, "\x1b[<0;2;2M");
  ASSERT_EQ(pointer_.presses.size(), 1u);
  EXPECT_DOUBLE_EQ(pointer_.presses[0].first, 1.5 / 80);

  const std::string switched = answer(frontend, "\x1b[?1016;2$y");
  EXPECT_TRUE(has(switched, kPixelReportsOn)) << "known but off: switched on and asked again";
  EXPECT_FALSE(has(switched, kAskAreaPixels)) << "the tty gives the size in pixels";

  // From its second answer on the reports count pixels: pixel 8, 16 (from
  // 0) is the corner of cells 0 and 1 in both directions.
  answer(frontend, "\x1b[?1016;1$y\x1b[<0;9;17M");
  ASSERT_EQ(pointer_.presses.size(), 2u);
  EXPECT_DOUBLE_EQ(pointer_.presses[1].first, 8.5 / 8 / 80);
  EXPECT_DOUBLE_EQ(pointer_.presses[1].second, 16.5 / 16 / 25);

  // A terminal that keeps them off is not asked again.
  EXPECT_EQ(count(answer(frontend, "\x1b[?1016;2$y"), "\x1b[?1016h"), 0);
  frontend.close();
  EXPECT_TRUE(has(drawn(), "\x1b[?1016l")) << "the close switches them off";
}

TEST_F(TerminalPtyTest, ATerminalThatKnowsNothingOfPixelReportsKeepsCells) {
  resize(80, 25, 640, 400);
  host::TerminalFrontend frontend(options());
  start(frontend);
  EXPECT_FALSE(has(answer(frontend, "\x1b[?1016;0$y\x1b[<0;9;17M"), "\x1b[?1016h"));
  ASSERT_EQ(pointer_.presses.size(), 1u);
  EXPECT_DOUBLE_EQ(pointer_.presses[0].first, 8.5 / 80);
  EXPECT_DOUBLE_EQ(pointer_.presses[0].second, 16.5 / 25);
}

TEST_F(TerminalPtyTest, WithoutThePixelSizeFromTheTtyTheTerminalIsAsked) {
  resize(80, 25);
  host::TerminalFrontend frontend(options());
  start(frontend);
  answer(frontend, "\x1b[?1016;2$y");
  EXPECT_TRUE(has(answer(frontend, "\x1b[?1016;1$y"), kAskAreaPixels));
  answer(frontend, "\x1b[<0;9;17M");
  EXPECT_TRUE(pointer_.presses.empty()) << "a pixel report is no place while the pixel size is unknown";
  answer(frontend, "\x1b[4;400;640t\x1b[<0;321;201M");
  ASSERT_EQ(pointer_.presses.size(), 1u);
  EXPECT_DOUBLE_EQ(pointer_.presses[0].first, 320.5 / 640);
  EXPECT_DOUBLE_EQ(pointer_.presses[0].second, 200.5 / 400);

  // A new size asks again.
  resize(100, 30);
  std::raise(SIGWINCH);
  frontend.present(pc_);
  EXPECT_TRUE(has(drawn(), kAskAreaPixels));
}

TEST_F(TerminalPtyTest, ReportsOutsideTheTerminalAreIgnoredButALiftStillLifts) {
  resize(80, 25, 640, 400);
  host::TerminalFrontend frontend(options());
  start(frontend);
  answer(frontend, "\x1b[<0;81;3M\x1b[<0;5;26M\x1b[<35;90;3M");
  EXPECT_TRUE(pointer_.presses.empty()) << "cells beyond 80x25";
  answer(frontend, "\x1b[<0;5;3M");
  answer(frontend, "\x1b[<32;120;3M\x1b[<0;120;3m");
  ASSERT_EQ(pointer_.presses.size(), 1u) << "the drag out of the terminal moves nothing";
  EXPECT_EQ(pointer_.releases, 1) << "the finger lifted outside is lifted";

  // Pixel reports beyond the text area and on the border left of it.
  answer(frontend, "\x1b[?1016;1$y\x1b[<0;641;5M\x1b[<0;5;401M\x1b[<0;-1;5M");
  EXPECT_EQ(pointer_.presses.size(), 1u);
}

TEST_F(TerminalPtyTest, ATerminalTooSmallSaysSoAndTheScreenComesBackWhenItGrows) {
  put_text(0, 2, "Standard VGA Mode #03 Text 80x25 16 color");
  resize(60, 20);
  host::TerminalFrontend frontend(options());
  start(frontend);
  EXPECT_TRUE(has(opened_, "Terminal too small"));
  EXPECT_TRUE(has(opened_, "80x25 needed, this one is 60x20"));
  EXPECT_TRUE(has(opened_, "Keys still reach the program"));
  EXPECT_FALSE(has(opened_, "Standard")) << "no scaled screen that drops letters";

  answer(frontend, "\x1b[<0;30;10M\x1b[<0;30;10m");
  frontend.pump(pc_, 50);
  EXPECT_TRUE(pointer_.presses.empty()) << "a click on the message touches nothing";
  answer(frontend, "a");
  EXPECT_EQ(keys(), std::vector<host::BiosKey>{pc::key_from_name("a").value()});

  resize(80, 25);
  std::raise(SIGWINCH);
  frontend.present(pc_);
  const std::string grown = drawn();
  EXPECT_TRUE(has(grown, "Standard VGA Mode #03 Text 80x25 16 color"));
  EXPECT_FALSE(has(grown, "too small"));
  answer(frontend, "\x1b[<0;30;10M");
  EXPECT_EQ(pointer_.presses.size(), 1u) << "clicks touch again";
}

TEST_F(TerminalPtyTest, AScreenThatLosesNoCharacterIsStillScaled) {
  for (int col = 0; col < 80; col += 8) put_text(0, col, "x");  // no two in one terminal cell of 60
  resize(60, 20);
  host::TerminalFrontend frontend(options());
  start(frontend);
  EXPECT_FALSE(has(opened_, "too small"));
  EXPECT_TRUE(has(opened_, " 80x25 text scaled to 60x19: columns 1:1.33, rows 1:1.32 "));
}

}  // namespace
