// A frontend needs nothing of the PC beyond the contract: the terminal
// frontend over a stand-in that is no PC at all draws its screen and hands
// keys and touches to its sink, and drops touches where nothing takes them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/pc/bios/rom_fonts.h"
#include "host/ui/frontend_view.h"
#include "host/ui/terminal_frontend.h"
#include "tests/ui/pipe_terminal.h"

namespace {

class StandIn final : public host::FrontendView, public host::InputSink {
 public:
  explicit StandIn(bool pointer) : pointer_(pointer) {
    screen_.cells.assign(80 * 25, host::ScreenCell{});
    const std::string hello = "HELLO";
    for (size_t i = 0; i < hello.size(); ++i) screen_.cells[i] = host::ScreenCell{static_cast<uint8_t>(hello[i]), 0x07};
    screen_.colours[7] = host::Rgb{170, 170, 170};
    // The ROM's 8x16 font in both blocks, as the character generator holds it.
    const auto rom = host::rom_font(16);
    for (auto& block : font_.blocks)
      for (size_t ch = 0; ch < 256; ++ch)
        for (size_t line = 0; line < 16; ++line) block[ch * host::ScreenFont::kSlot + line] = rom[ch * 16 + line];
  }

  host::TextScreen text_screen() const override { return screen_; }
  host::Frame frame() const override { return {}; }
  host::ScreenFont font() const override { return font_; }
  std::array<uint8_t, 32> graphics_glyph(uint8_t) const override { return {}; }
  using host::FrontendView::screen_notes;  // the overload from a frame stays the base's
  host::ScreenNotes screen_notes() const override { return {}; }
  std::optional<host::PointerInput::Shown> shown_pointer() const override { return std::nullopt; }
  uint64_t changes() const override { return 0; }  // the screen never changes

  void key(host::BiosKey key) override { log.push_back("key " + std::to_string(key)); }
  bool keys_pending() const override { return false; }
  bool has_pointer() const override { return pointer_; }
  void press(double fx, double fy) override { log.push_back("press " + at(fx, fy)); }
  void release() override { log.push_back("release"); }
  void hover(double fx, double fy) override { log.push_back("hover " + at(fx, fy)); }
  void hold_buttons(uint16_t bits) override { log.push_back("buttons " + std::to_string(bits)); }
  void mouse_motion(int, int) override { log.push_back("motion"); }
  void activity() override { ++activities; }

  std::vector<std::string> log;
  int activities = 0;

 private:
  // Fractions in 1/1000ths, exact for the cells used here.
  static std::string at(double fx, double fy) {
    return std::to_string(static_cast<int>(fx * 1000 + 0.5)) + "," + std::to_string(static_cast<int>(fy * 1000 + 0.5));
  }
  bool pointer_;
  host::TextScreen screen_;
  host::ScreenFont font_;
};

TEST(FrontendContract, TerminalDrawsAndDeliversThroughAStandIn) {
  const struct {
    bool pointer;
    std::vector<std::string> after_click;
  } cases[] = {
      // Cell 3,10 is 10.5/80 across and 3.5/25 down; the release waits for the next pump.
      {true, {"key 4471", "press 131,140"}},
      {false, {"key 4471"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pointer ? "with a pointer" : "without");
    ui_test::PipeTerminal terminal;
    host::TerminalFrontend frontend(terminal.options());
    frontend.open();
    StandIn pc(c.pointer);
    frontend.present(pc);
    EXPECT_NE(terminal.drawn().find("HELLO"), std::string::npos);

    terminal.type("w\x1b[<0;11;4M\x1b[<0;11;4m");
    frontend.pump(pc, pc, 100);
    EXPECT_EQ(pc.log, c.after_click);
    frontend.pump(pc, pc, 100);
    if (c.pointer) {
      ASSERT_FALSE(pc.log.empty());
      EXPECT_EQ(pc.log.back(), "release");
    } else {
      EXPECT_EQ(pc.log, c.after_click);
    }
    EXPECT_GE(pc.activities, 1);
    frontend.close();
  }
}

}  // namespace
