// The message box: its lines and buttons, how a button is taken, and the
// screen and cursor put back.
#include "console/message_box.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "console/screen_cells.h"
#include "console/text_output.h"
#include "tests/console/console_fixture.h"

namespace {

constexpr std::array<std::string_view, 3> kChoices{"Quit", "Retry", "Default"};

class MessageBoxTest : public console_test::ConsoleTest {
 protected:
  MessageBoxTest() {
    for (int r = 0; r < 25; ++r) console::put_text(pc, r, 0, std::string(80, '.'), 0x17);
  }
  int ask(std::string_view message = "Error! DOS/2  Open error: A.TXT;(DOS Error 2)") {
    return console::message_box(pc, message, kChoices, under_box);
  }
  // What the caller keeps the screen under the box in: enough for two lines.
  std::array<uint8_t, console::message_box_bytes(2)> under_box{};
};

TEST_F(MessageBoxTest, AnswersWithTheNumberOfTheButtonTaken) {
  struct Case {
    const char* name;
    std::vector<const char*> keys;
    int answer;
  };
  const std::vector<Case> cases = {
      {"Enter takes the first", {"Enter"}, 1},
      {"Right then Enter", {"Right", "Enter"}, 2},
      {"Left wraps to the last", {"Left", "Enter"}, 3},
      {"Tab moves on", {"Tab", "Tab", "Enter"}, 3},
      {"a caption's first letter", {"d"}, 3},
      {"upper or lower case", {"R"}, 2},
      {"Esc dismisses", {"Esc"}, 0},
      {"other keys do nothing", {"x", "F1", "Enter"}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const char* k : c.keys) press({k});
    EXPECT_EQ(ask(), c.answer);
  }
}

TEST_F(MessageBoxTest, ShowsEachLineCentredWithTheButtonsBelow) {
  // Without a key the box stays up to be looked at.
  ASSERT_TRUE(runs_out_of_keys([&] { ask("Error! Broken;(DOS Error 2)"); }));
  const host::TextScreen s = pc.text_screen();
  const auto find_row = [&](const std::string& text) {
    for (int r = 0; r < s.rows; ++r)
      if (s.row_text(r).find(text) != std::string::npos) return r;
    return -1;
  };
  const int first = find_row("Error! Broken");
  ASSERT_GE(first, 0) << s.text();
  EXPECT_EQ(find_row("(DOS Error 2)"), first + 1);
  const int buttons = find_row(" Quit ");
  EXPECT_EQ(buttons, first + 3) << "a blank row between the message and the buttons";
  const std::string line = s.row_text(buttons);
  const size_t quit = line.find(" Quit ");
  EXPECT_EQ(line.find(" Quit   Retry   Default "), quit);
  EXPECT_EQ(s.at(buttons, static_cast<int>(quit) + 1).attr, 0x1F) << "the first button is lit";
  EXPECT_EQ(s.at(buttons, static_cast<int>(line.find("Retry"))).attr, 0x47);

  // Framed, and as far from the left edge as from the right.
  const std::string top = s.row_text(first - 1);
  const size_t left = top.find('\xC9');
  const size_t right = top.find('\xBB');
  ASSERT_NE(left, std::string::npos) << top;
  ASSERT_NE(right, std::string::npos) << top;
  EXPECT_LE(left > 79 - right ? left - (79 - right) : (79 - right) - left, 1u);
  EXPECT_EQ(s.row_text(buttons + 1)[left], '\xC8');
  EXPECT_FALSE(s.cursor_visible) << "no cursor while the box waits";
}

TEST_F(MessageBoxTest, PutsTheScreenAndTheCursorBack) {
  console::show_text_cursor(pc, true);
  const host::TextScreen before = pc.text_screen();
  press({"Enter"});
  ask();
  const host::TextScreen after = pc.text_screen();
  EXPECT_TRUE(after.cells == before.cells);
  EXPECT_TRUE(after.cursor_visible);
}

TEST_F(MessageBoxTest, WithoutCaptionsThereIsOneOkButton) {
  ASSERT_TRUE(runs_out_of_keys([&] { console::message_box(pc, "Done", {}, under_box); }));
  EXPECT_NE(pc.text_screen().text().find(" Ok "), std::string::npos);
  press({"Enter"});
  EXPECT_EQ(console::message_box(pc, "Done", {}, under_box), 1);
}

TEST_F(MessageBoxTest, KeepsTheScreenUnderItInTheCallersBuffer) {
  // The box over two lines is 6 rows high: the rows it covered are in the
  // buffer while it is up, and a buffer too small for them still gives an
  // answer, only the box stays on the screen.
  std::array<uint8_t, console::message_box_bytes(2)> buffer{};
  buffer.fill(0xEE);
  ASSERT_TRUE(runs_out_of_keys([&] { console::message_box(pc, "one;two", kChoices, buffer); }));
  EXPECT_EQ(buffer[0], '.');
  EXPECT_EQ(buffer[1], 0x17);

  std::array<uint8_t, 16> too_small{};
  press({"Enter"});
  EXPECT_EQ(console::message_box(pc, "one;two", kChoices, too_small), 1);
  EXPECT_NE(pc.text_screen().text().find(" Quit "), std::string::npos);
}

// A mouse driver that reports the pointer states of a list one poll after
// another (the last one staying), in text cells, and counts show and hide.
class ScriptedPointer final : public host::Int33Handler {
 public:
  struct State {
    int row, column;
    uint16_t buttons;
  };
  explicit ScriptedPointer(std::vector<State> states) : states_(std::move(states)) {}
  void int33(host::EmulatedPc& pc, pc::Regs& r) override {
    switch (r.ax) {
      case 1: ++shown_; break;
      case 2: --shown_; break;
      case 3: {
        const State& s = states_[next_ < states_.size() ? next_ : states_.size() - 1];
        if (next_ < states_.size()) {
          ++next_;
          pc.activity();
        } else {
          pc.idle_poll();
        }
        r.bx = s.buttons;
        r.cx = static_cast<uint16_t>(s.column * 8);
        r.dx = static_cast<uint16_t>(s.row * 8);
        break;
      }
      default: break;
    }
  }
  int shown() const { return shown_; }

 private:
  std::vector<State> states_;
  std::size_t next_ = 0;
  int shown_ = 0;
};

TEST_F(MessageBoxTest, WithThePointerAPressReleasedOnAButtonTakesIt) {
  // Where "Retry" stands on the box.
  ASSERT_TRUE(runs_out_of_keys([&] { ask(); }));
  const host::TextScreen s = pc.text_screen();
  int row = -1, column = -1;
  for (int r = 0; r < s.rows && row < 0; ++r) {
    const auto at = s.row_text(r).find(" Retry ");
    if (at != std::string::npos) row = r, column = static_cast<int>(at) + 2;
  }
  ASSERT_GE(row, 0);

  struct Case {
    const char* name;
    std::vector<ScriptedPointer::State> states;
    int answer;  // -1: still waiting
  };
  const std::vector<Case> cases = {
      {"pressed and released on it", {{0, 0, 0}, {row, column, 1}, {row, column, 0}}, 2},
      {"slid off before the release", {{0, 0, 0}, {row, column, 1}, {row, 0, 1}, {row, 0, 0}}, -1},
      {"held down from before the box", {{row, column, 1}, {row, column, 0}}, -1},
      {"the right button", {{0, 0, 0}, {row, column, 2}, {row, column, 0}}, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedPointer pointer(c.states);
    pc.install_int33(&pointer);
    int answer = -1;
    const bool waiting = runs_out_of_keys([&] {
      answer = console::message_box(pc, "Error! Broken", kChoices, under_box, console::kMessageBoxColours, true);
    });
    EXPECT_EQ(waiting ? -1 : answer, c.answer);
    if (!waiting) {
      EXPECT_EQ(pointer.shown(), 0) << "the pointer is hidden again";
    }
    pc.install_int33(nullptr);
  }
}

}  // namespace
