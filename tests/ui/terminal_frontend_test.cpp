#include "host/ui/terminal_frontend.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "host/pc/machine/emulated_pc.h"
#include "host/pc/machine/keyboard.h"
#include "host/pc/machine/speaker.h"
#include "host/ui/emulated_pc_view.h"
#include "pc/key_names.h"
#include "tests/support/program_run.h"
#include "tests/ui/pipe_terminal.h"
#include "tests/ui/plane2_loader.h"

namespace {

using host::TerminalFrontend;
using namespace std::chrono_literals;

// Keeps what the frontend asks of the pointer instead of acting on it. Presses and releases share
// one list, so their order can be checked; hovers and button states have lists of their own, so
// order between the lists is lost.
class RecordingPointer : public host::PointerInput {
 public:
  void press(double fx, double fy) override { calls.push_back({true, fx, fy}); }
  void release() override { calls.push_back({false, 0, 0}); }
  void hover(double fx, double fy) override { hovers.push_back({false, fx, fy}); }
  void hold_buttons(uint16_t bits) override { held.push_back(bits); }
  std::optional<Shown> shown_pointer() const override { return shown; }
  struct Call {
    bool press;
    double fx, fy;
  };
  std::vector<Call> calls, hovers;
  std::vector<uint16_t> held;
  std::optional<Shown> shown;  // where the test says the driver shows its pointer
};

// The frontend over two pipes: what a test writes to `keyboard_` is what the
// user typed, what the frontend draws collects in the other pipe.
class TerminalFrontendTest : public ::testing::Test, protected ui_test::PipeTerminal {
 protected:
  TerminalFrontendTest() : pc_(host::PcConfig{drive_c_.path(), true, true}) { pc_.set_pointer_input(&pointer_); }

  std::vector<host::BiosKey> keys() {
    std::vector<host::BiosKey> out;
    host::BiosKey key;
    while (pc_.keyboard().take(key)) out.push_back(key);
    return out;
  }

  void put_char(int row, int col, char ch, uint8_t attr) {
    // A cell takes two bytes, character then attribute, in rows of 80. Cell 2,10 is at (2 * 80 +
    // 10) * 2 = 340, with its attribute at 341.
    const uint16_t at = static_cast<uint16_t>((row * 80 + col) * 2);
    pc_.poke8(pc::FarPtr{0xB800, at}, static_cast<uint8_t>(ch));
    pc_.poke8(pc::FarPtr{0xB800, static_cast<uint16_t>(at + 1)}, attr);
  }

  void tone() {
    // B6h sets timer channel 2 to a square wave and to expect its divisor low byte first. A9h and
    // 04h make 04A9h = 1193, and 1193182 Hz / 1193 is about 1000 Hz. Port 61h then switches the
    // speaker on and off again.
    pc_.out8(0x43, 0xB6);
    pc_.out8(0x42, 0xA9);  // about 1 kHz
    pc_.out8(0x42, 0x04);
    pc_.out8(0x61, 0x03);
    pc_.out8(0x61, 0x00);
  }

  static host::BiosKey named(const char* name) { return pc::key_from_name(name).value(); }

  // Must stay ahead of pc_: members are built in this order, and pc_ is constructed from the
  // folder's path. Destruction runs the other way, so the folder outlives the PC.
  test_support::TempFolder drive_c_;
  host::EmulatedPc pc_;
  RecordingPointer pointer_;
};

TEST_F(TerminalFrontendTest, OpenTakesTheScreenAndCloseGivesItBackOnce) {
  {
    TerminalFrontend frontend(options());
    frontend.open();
    const std::string opened = drawn();
    // In order: the alternate screen, mouse reports for clicks, drags and all motion, the SGR
    // report format, bracketed paste off, cursor hidden. The message prints from sequence + 1 to
    // leave out the ESC byte, which a terminal would act on.
    for (const char* sequence : {"\x1b[?1049h", "\x1b[?1000h", "\x1b[?1002h", "\x1b[?1003h", "\x1b[?1006h", "\x1b[?2004l", "\x1b[?25l"})
      EXPECT_NE(opened.find(sequence), std::string::npos) << "open lacks " << sequence + 1;

    frontend.close();
    const std::string closed = drawn();
    for (const char* sequence : {"\x1b[?1006l", "\x1b[?1003l", "\x1b[?1002l", "\x1b[?1000l", "\x1b[0m", "\x1b[?25h", "\x1b[?7h"})
      EXPECT_NE(closed.find(sequence), std::string::npos) << "close lacks " << sequence + 1;
    EXPECT_TRUE(closed.ends_with("\x1b[?1049l")) << "the alternate screen is left last";

    frontend.close();
    EXPECT_EQ(drawn(), "");
    frontend.open();  // and it can be opened again
    // Empties the pipe, so that the check after the block sees only what the destructor writes.
    drawn();
  }
  EXPECT_TRUE(drawn().ends_with("\x1b[?1049l")) << "the destructor closes an open frontend";
}

TEST_F(TerminalFrontendTest, PresentDrawsTheScreenThenOnlyWhatChanged) {
  TerminalFrontend frontend(options());
  frontend.open();
  drawn();
  put_char(0, 0, 'H', 0x1F);
  put_char(0, 1, 'i', 0x1F);
  frontend.present(pc_);
  const std::string first = drawn();
  EXPECT_NE(first.find("\x1b[2J"), std::string::npos);
  // Both cells have attribute 1Fh, so the colours are sent once and the two letters follow each
  // other directly.
  EXPECT_NE(first.find("38;2;255;255;255;48;2;0;0;170mHi"), std::string::npos) << "bright white on blue";

  frontend.present(pc_);
  EXPECT_EQ(drawn(), "");

  put_char(2, 3, 'X', 0x1F);
  frontend.present(pc_);
  const std::string change = drawn();
  EXPECT_EQ(change,
            "\x1b[?25l"                                  // cursor out of the way while drawing
            "\x1b[3;4H\x1b[38;2;255;255;255;48;2;0;0;170mX"  // the one cell, in its colours
            "\x1b[H\x1b[?25h");                          // the emulated cursor, at 0,0 since power-on
}

// The PC's view, counting how often the screen is taken from it.
class CountingView final : public host::FrontendView {
 public:
  explicit CountingView(host::EmulatedPc& pc) : view_(pc) {}
  host::TextScreen text_screen() const override {
    ++screens;
    return view_.text_screen();
  }
  host::Frame frame() const override {
    ++frames;
    return view_.frame();
  }
  host::ScreenFont font() const override { return view_.font(); }
  std::array<uint8_t, 32> graphics_glyph(uint8_t ch) const override { return view_.graphics_glyph(ch); }
  host::ScreenNotes screen_notes() const override { return view_.screen_notes(); }
  host::ScreenNotes screen_notes(const host::Frame& shown) const override { return view_.screen_notes(shown); }
  std::optional<host::PointerInput::Shown> shown_pointer() const override { return view_.shown_pointer(); }
  uint64_t changes() const override { return view_.changes(); }
  host::DriverNews driver_news() const override { return view_.driver_news(); }
  uint64_t now_ns() const override { return view_.now_ns(); }

  mutable int screens = 0, frames = 0;

 private:
  host::EmulatedPcView view_;
};

// An idle screen is not taken from the PC again, nor drawn again: only a
// change the view counts makes a new picture.
TEST_F(TerminalFrontendTest, AScreenIsTakenAgainOnlyWhenTheViewCountsAChange) {
  TerminalFrontend frontend(options());
  frontend.open();
  CountingView view(pc_);
  for (const bool pixels : {false, true}) {
    SCOPED_TRACE(pixels ? "mode 13h" : "mode 03h");
    if (pixels) {
      pc::Regs r;
      r.ax = 0x0013;
      pc_.intr(0x10, r);
    }
    frontend.present(view);
    EXPECT_NE(drawn(), "");
    const int screens = view.screens, frames = view.frames;
    for (int i = 0; i < 5; ++i) frontend.present(view);
    EXPECT_EQ(drawn(), "");
    EXPECT_EQ(view.screens, screens);
    EXPECT_EQ(view.frames, frames);

    if (pixels)
      for (uint16_t at = 0; at < 320 * 8; ++at) pc_.poke8(pc::FarPtr{0xA000, at}, 0x0F);
    else
      put_char(0, 0, 'X', 0x1F);
    frontend.present(view);
    EXPECT_NE(drawn(), "");
    EXPECT_GT(view.screens, screens);
    if (pixels) {
      EXPECT_GT(view.frames, frames);
    }
  }
}

TEST_F(TerminalFrontendTest, WindowResizeRedrawsEverything) {
  TerminalFrontend frontend(options());
  frontend.open();
  put_char(0, 0, 'H', 0x1F);
  frontend.present(pc_);
  drawn();
  // The handler has run by the time raise returns. Nothing on the emulated screen changed, so a
  // full redraw can only come from the signal.
  std::raise(SIGWINCH);
  frontend.present(pc_);
  const std::string redrawn = drawn();
  EXPECT_NE(redrawn.find("\x1b[2J"), std::string::npos);
  EXPECT_NE(redrawn.find('H'), std::string::npos);
  frontend.present(pc_);
  EXPECT_EQ(drawn(), "") << "once only";
}

TEST_F(TerminalFrontendTest, PumpDeliversKeys) {
  TerminalFrontend frontend(options());
  frontend.open();
  // Five inputs but four keys: the mouse report in the middle must neither become a key nor
  // disturb the Alt-X after it, which arrives as ESC and x.
  type("a\x1b[A\r\x1b[<0;1;1M" "\x1bx");
  frontend.pump(pc_, 100);
  EXPECT_EQ(keys(), (std::vector<host::BiosKey>{named("a"), named("Up"), named("Enter"), named("Alt-X")}));
}

TEST_F(TerminalFrontendTest, LoneEscIsTheEscKeyAfterTheTimeout) {
  TerminalFrontend frontend(options());
  frontend.open();
  type("\x1b");
  // A zero timeout reads what is there without waiting. The ESC stays pending inside the frontend,
  // and the later pumps decide what it was.
  frontend.pump(pc_, 0);
  EXPECT_TRUE(keys().empty()) << "too early to tell Esc from a sequence";

  const auto start = std::chrono::steady_clock::now();
  frontend.pump(pc_, 2000);
  const auto waited = std::chrono::steady_clock::now() - start;
  EXPECT_EQ(keys(), std::vector<host::BiosKey>{named("Esc")});
  EXPECT_LT(waited, 1000ms) << "the pump ends once the Esc is known, not at its own timeout";

  // Across pumps that do not wait, the timeout still runs out.
  type("\x1b");
  frontend.pump(pc_, 0);
  std::this_thread::sleep_for(TerminalFrontend::kEscTimeout + 20ms);
  frontend.pump(pc_, 0);
  EXPECT_EQ(keys(), std::vector<host::BiosKey>{named("Esc")});

  // The rest of a sequence arriving in time makes it a sequence.
  type("\x1b");
  frontend.pump(pc_, 0);
  type("[B");
  frontend.pump(pc_, 100);
  EXPECT_EQ(keys(), std::vector<host::BiosKey>{named("Down")});
}

TEST_F(TerminalFrontendTest, LeftButtonBecomesTouchesAtCellCentres) {
  TerminalFrontend frontend(options());
  frontend.open();
  frontend.present(pc_);
  // A report is button;column;row counted from 1, with M for press and m for release. 41;13 is
  // cell 12,40, whose centre is 40.5 / 80 and 12.5 / 25. Button 32 is a drag with the left button;
  // button 2 is the right one and adds no touch.
  type("\x1b[<0;41;13M\x1b[<32;200;1M\x1b[<2;5;5M\x1b[<0;200;1m");
  frontend.pump(pc_, 100);
  // A click read at once keeps its release for the next pump: the program
  // runs in between and sees the finger down, as under a real click.
  ASSERT_EQ(pointer_.calls.size(), 2u);
  // Nothing new was typed; this pump only delivers the release held back by the first.
  frontend.pump(pc_, 100);
  ASSERT_EQ(pointer_.calls.size(), 3u);
  EXPECT_TRUE(pointer_.calls[0].press);
  EXPECT_DOUBLE_EQ(pointer_.calls[0].fx, 40.5 / 80);
  EXPECT_DOUBLE_EQ(pointer_.calls[0].fy, 12.5 / 25);
  EXPECT_TRUE(pointer_.calls[1].press) << "a drag moves the touch";
  EXPECT_DOUBLE_EQ(pointer_.calls[1].fx, 79.5 / 80) << "beyond the screen: its last column";
  EXPECT_DOUBLE_EQ(pointer_.calls[1].fy, 0.5 / 25);
  EXPECT_FALSE(pointer_.calls[2].press);
}

TEST_F(TerminalFrontendTest, MotionHoversAndTheOtherButtonsAreHeld) {
  TerminalFrontend frontend(options());
  frontend.open();
  frontend.present(pc_);
  // Adding 32 marks motion: 35 is motion with no button, 34 with the right one held. Only these
  // two reports hover; a press or release where the mouse already is does not.
  type("\x1b[<35;11;3M\x1b[<2;11;3M\x1b[<34;12;3M\x1b[<1;12;3M\x1b[<2;12;3m\x1b[<1;12;3m");
  frontend.pump(pc_, 100);
  EXPECT_TRUE(pointer_.calls.empty()) << "no touch without the left button";
  ASSERT_EQ(pointer_.hovers.size(), 2u);
  EXPECT_DOUBLE_EQ(pointer_.hovers[0].fx, 10.5 / 80);
  EXPECT_DOUBLE_EQ(pointer_.hovers[0].fy, 2.5 / 25);
  EXPECT_DOUBLE_EQ(pointer_.hovers[1].fx, 11.5 / 80) << "moved with the right button held";
  // Each entry is the full set of buttons now down, not the one that changed: right 2, with middle
  // 2 + 4 = 6, right released 4, none 0.
  EXPECT_EQ(pointer_.held, (std::vector<uint16_t>{2, 6, 4, 0}));
}

// The driver's pointer is the cell's attribute inverted (screen mask 77FFh,
// pointer mask 7700h), drawn and taken away with one cell's bytes.
TEST_F(TerminalFrontendTest, PointerIsDrawnWhereTheDriverShowsIt) {
  TerminalFrontend frontend(options());
  frontend.open();
  put_char(2, 10, 'X', 0x1F);
  frontend.present(pc_);
  drawn();

  // On 640 by 200 a cell is 8 by 8, so x 83 is column 10 and y 17 is row 2. At x 88 the pointer
  // enters column 11.
  pointer_.shown = host::PointerInput::Shown{83, 17, 640, 200};  // in cell 2,10
  frontend.present(pc_);
  // The masks turn attribute 1Fh into (1Fh AND 77h) XOR 77h = 17h XOR 77h = 60h, colour 0 on
  // colour 6. The character byte passes through unchanged.
  EXPECT_EQ(drawn(), "\x1b[?25l\x1b[3;11H\x1b[38;2;0;0;0;48;2;170;85;0mX\x1b[H\x1b[?25h") << "black on brown, from 1Fh";

  pointer_.shown = host::PointerInput::Shown{88, 17, 640, 200};  // one cell on
  frontend.present(pc_);
  const std::string moved = drawn();
  EXPECT_NE(moved.find("\x1b[38;2;255;255;255;48;2;0;0;170mX"), std::string::npos) << "the old cell put back";
  EXPECT_LT(moved.size(), 120u);

  pointer_.shown.reset();
  frontend.present(pc_);
  EXPECT_NE(drawn().find("\x1b[3;12H"), std::string::npos) << "a hidden pointer is taken away";
}

TEST_F(TerminalFrontendTest, RedefinedCharactersShowAsTheirShapes) {
  TerminalFrontend frontend(options());
  frontend.open();
  put_char(0, 0, static_cast<char>(215), 0x07);
  put_char(0, 1, static_cast<char>(222), 0x07);
  put_char(0, 2, static_cast<char>(221), 0x07);
  frontend.present(pc_);
  EXPECT_NE(drawn().find("\u256B\u2590\u258C"), std::string::npos) << "the ROM's glyphs: code page 437";

  // Two filled rows at the top show as an upper bar. The new shape for 222 still looks most like
  // the right half block it already showed, so that cell must not be drawn again. Text memory
  // stays the same, so present has to compare looks, not character codes.
  ui_test::load_glyph(pc_, 0, 215, {0xFF, 0xFF});
  ui_test::load_glyph(pc_, 0, 222, {0, 0, 0x7F, 0x7F, 0x7F, 0x7F, 0x7F, 0x7F, 0x7F, 0x7F, 0x7F, 0x7F, 0x7F});
  frontend.present(pc_);
  // No move or colour comes before the bar, because the terminal's cursor is already at 0,0 and
  // the colours still hold. Drawing moves it one column on, and \r takes it back.
  EXPECT_EQ(drawn(), "\x1b[?25l\u2594\r\x1b[?25h") << "only the redefined cell whose look changed";
}

// A hung-up terminal ends nothing by itself: the run leaves the program
// by its keys (the scenario tests see it save).
TEST_F(TerminalFrontendTest, EndOfInputSaysTheTerminalIsGone) {
  TerminalFrontend frontend(options());
  frontend.open();
  EXPECT_FALSE(frontend.gone());
  hang_up();
  frontend.pump(pc_, 100);
  EXPECT_TRUE(frontend.gone());
  EXPECT_FALSE(frontend.quit_requested());
}

// Keys typed faster than the program takes them fill the BIOS buffer; the
// rest are dropped with the beep a full buffer gives, once for the storm.
TEST_F(TerminalFrontendTest, AKeyStormFillsTheBiosBufferAndTheRestIsDropped) {
  TerminalFrontend frontend(options(true));
  frontend.open();
  frontend.listen_to(pc_);
  frontend.present(pc_);
  drawn();
  type(std::string(40, 'x'));
  frontend.pump(pc_, 100);
  EXPECT_EQ(keys(), std::vector<host::BiosKey>(15, named("x")));
  const std::string out = drawn();
  EXPECT_EQ(std::count(out.begin(), out.end(), '\a'), 1);
  EXPECT_EQ(pc_.speaker().events().size(), 1u);
}

TEST_F(TerminalFrontendTest, TonesRingTheBellAtMostOncePerInterval) {
  const struct {
    bool sound;
    size_t bells;
  } cases[] = {{true, 1}, {false, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sound ? "sound on" : "sound off");
    TerminalFrontend frontend(options(c.sound));
    frontend.open();
    frontend.listen_to(pc_);
    drawn();
    tone();
    tone();
    const std::string out = drawn();
    EXPECT_EQ(std::count(out.begin(), out.end(), '\a'), static_cast<long>(c.bells));
  }
  // A tone after the frontend is gone reaches nobody and harms nothing.
  tone();
}

}  // namespace
