/*
 * Shows a modal box and runs its own input loop until a button is taken or the box is dismissed.
 * The message is split and measured first, because the rectangle follows from the lines, the
 * captions and the screen size. The cells under the box and the cursor shape are kept before
 * anything is drawn and put back at the end. Each turn of the loop redraws the button row from
 * `lit`, then waits for a key or polls keys and pointer in turn, so a change of `lit` shows on the
 * next turn.
 */
#include "console/message_box.h"

#include <algorithm>
#include <array>

#include "console/key_input.h"
#include "console/saved_area.h"
#include "console/screen_cells.h"
#include "console/text_layout.h"
#include "pc/interrupts.h"
#include "pc/mouse_call.h"

namespace console {

namespace {

using pc::kVideo;
constexpr std::string_view kDefaultButton = "Ok";
constexpr int kButtonGap = 1;
constexpr int kMargin = 2;  // blanks between the frame and the text

// The lines are views into the caller's message, which must outlive them.
struct Lines {
  std::array<std::string_view, kMaxMessageLines> text{};
  std::size_t count = 0;
};

// Empty parts count as lines: "a;;b" gives "a", "" and "b", and an empty message gives one empty
// line. Parts after the eighth are dropped.
Lines split_lines(std::string_view message) {
  Lines lines;
  for (;;) {
    const std::size_t semicolon = message.find(';');
    if (lines.count == kMaxMessageLines) break;
    lines.text[lines.count++] = message.substr(0, semicolon);
    if (semicolon == std::string_view::npos) break;
    message.remove_prefix(semicolon + 1);
  }
  return lines;
}

char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// Caption i as the box shows it: " caption ".
ScreenLine button_caption(std::string_view caption) {
  ScreenLine text(" ");
  text.append(caption).append(' ');
  return text;
}

// INT 10h AH=03h returns the shape in CX, the first scan line in CH and the last in CL, which is
// the form AH=01h takes back.
uint16_t cursor_shape(pc::Machine& m) {
  pc::Regs r;
  r.ax = 0x0300;
  r.bx = 0;
  m.intr(kVideo, r);
  return r.cx;
}

void set_cursor_shape(pc::Machine& m, uint16_t shape) {
  pc::Regs r;
  r.ax = 0x0100;
  r.cx = shape;
  m.intr(kVideo, r);
}

using pc::mouse_call;

struct PointerCell {
  int row = -1, column = -1;
  uint16_t buttons = 0;
};

// Mouse function 3 returns the column in CX, the row in DX and the buttons held in BX, bit 0 being
// the left one.
PointerCell pointer_cell(pc::Machine& m) {
  const pc::Regs r = mouse_call(m, 3);
  // Text mode: 8 pointer positions a cell each way.
  return PointerCell{static_cast<int16_t>(r.dx) / 8, static_cast<int16_t>(r.cx) / 8, r.bx};
}

}  // namespace

int message_box(pc::Machine& m, std::string_view message, std::span<const std::string_view> buttons,
                std::span<uint8_t> under_box, const MessageBoxColours& colours, bool pointer) {
  if (buttons.empty()) buttons = std::span<const std::string_view>(&kDefaultButton, 1);
  if (buttons.size() > kMaxButtons) buttons = buttons.first(kMaxButtons);
  const Lines lines = split_lines(message);
  const ScreenSize screen = screen_size(m);
  // Two frame columns and both margins come off: 80 columns leave 74 for text.
  const int widest_text = screen.columns - 2 - 2 * kMargin;

  // "Yes" and "No" take 5 + 4 cells and one gap, 10 in all.
  int buttons_width = 0;
  for (std::string_view b : buttons) buttons_width += static_cast<int>(b.size()) + 2;  // " caption "
  buttons_width += kButtonGap * static_cast<int>(buttons.size() - 1);
  int text_width = std::min(buttons_width, widest_text);
  for (std::size_t i = 0; i < lines.count; ++i)
    text_width = std::max(text_width, std::min(static_cast<int>(lines.text[i].size()), widest_text));

  // Frame, the lines, a blank row, the buttons, frame.
  const int height = std::min(static_cast<int>(lines.count) + 4, screen.rows);
  const int width = text_width + 2 + 2 * kMargin;
  // One message line on 25 rows makes a box 5 high, with top 10 and bottom 14: text on row 11, a
  // blank row 12, buttons on row 13.
  CellRect box;
  box.top = (screen.rows - height) / 2;
  box.left = (screen.columns - width) / 2;
  box.bottom = box.top + height - 1;
  box.right = box.left + width - 1;

  const SavedArea saved = save_area(m, box, under_box);
  const uint16_t shape = cursor_shape(m);
  // Bit 5 of the first scan line (CH = 20h) hides the cursor.
  set_cursor_shape(m, 0x2000);

  fill_cells(m, box, ' ', colours.box);
  draw_frame(m, box, kDoubleFrame, colours.box);
  const int text_left = box.left + 1 + kMargin;
  // Stopping short of bottom - 2 keeps the blank row and the button row free when the height was
  // cut to the screen.
  for (std::size_t i = 0; i < lines.count && box.top + 1 + static_cast<int>(i) < box.bottom - 2; ++i)
    put_text(m, box.top + 1 + static_cast<int>(i), text_left,
             centred(lines.text[i], static_cast<std::size_t>(text_width)), colours.box);

  const int button_row = box.bottom - 1;
  const int first_button = text_left + (text_width - std::min(buttons_width, text_width)) / 2;
  // The button under a text cell, from 0; -1 for none.
  const auto button_at = [&](int row, int column) {
    // This walks the same widths and gaps as the drawing loop below, so the two must change
    // together. A gap between buttons belongs to none.
    if (row != button_row) return -1;
    int left = first_button;
    for (std::size_t i = 0; i < buttons.size(); ++i) {
      const int button_width = static_cast<int>(button_caption(buttons[i]).size());
      if (column >= left && column < left + button_width && column < box.right - kMargin) return static_cast<int>(i);
      left += button_width + kButtonGap;
    }
    return -1;
  };

  std::size_t lit = 0;
  int answer = -1;
  bool armed = false;  // the buttons were seen up while the box is there
  int pressed = -1;    // the button a press began on
  if (pointer) mouse_call(m, 1);
  while (answer < 0) {
    int column = first_button;
    // The pointer is hidden while the row is drawn, since the driver puts back the cell it saved
    // under the pointer and would spoil a fresh one. The driver counts hides and shows, so each
    // hide here is matched by the show after drawing.
    if (pointer) mouse_call(m, 2);
    for (std::size_t i = 0; i < buttons.size(); ++i) {
      const ScreenLine caption = button_caption(buttons[i]);
      const int room = std::max(0, box.right - kMargin - column);
      put_text(m, button_row, column, caption.view().substr(0, static_cast<std::size_t>(room)),
               i == lit ? colours.chosen : colours.button);
      column += static_cast<int>(caption.size()) + kButtonGap;
    }
    if (pointer) mouse_call(m, 1);

    int key = key::kNone;
    if (!pointer) {
      key = key_wait(m);
    } else {
      // Keys and the pointer in turn, until one of them says something.
      for (;;) {
        key = key_now(m);
        if (key != key::kNone) break;
        const PointerCell p = pointer_cell(m);
        if (p.buttons == 0) {
          const int released_on = button_at(p.row, p.column);
          // A press on the second button sets `pressed` to 1, and a release on it answers 2. A
          // release elsewhere forgets the press but leaves that button lit.
          if (pressed >= 0 && released_on == pressed) answer = pressed + 1;
          armed = true;
          if (pressed >= 0) {
            pressed = -1;
            break;
          }
          continue;
        }
        // Ignored are a button held since before the box came up, a press already being followed,
        // and anything but the left button alone.
        if (!armed || pressed >= 0 || p.buttons != 1) continue;
        pressed = button_at(p.row, p.column);
        if (pressed >= 0) {
          lit = static_cast<std::size_t>(pressed);
          break;  // shown lit while held
        }
      }
      if (answer >= 0) break;
      if (key == key::kNone) continue;
    }
    switch (key) {
      case key::kEsc: answer = 0; break;
      case key::kEnter: answer = static_cast<int>(lit) + 1; break;
      case key::kLeft:
      // Adding size - 1 instead of subtracting 1 keeps the unsigned value from wrapping: from 0 of
      // 3 buttons, (0 + 2) % 3 lights the last.
      case key::kShiftTab: lit = (lit + buttons.size() - 1) % buttons.size(); break;
      case key::kRight:
      case key::kTab: lit = (lit + 1) % buttons.size(); break;
      default:
        // Case is ignored, and of captions with the same first letter the leftmost wins. The range
        // test keeps function keys and extended codes from being cut down to a character.
        for (std::size_t i = 0; i < buttons.size(); ++i)
          if (key > 0 && key < 256 && !buttons[i].empty() && upper(buttons[i][0]) == upper(static_cast<char>(key))) {
            answer = static_cast<int>(i) + 1;
            break;
          }
        break;
    }
  }

  // The pointer goes first, so that the driver does not put a cell of the box back over the
  // restored screen.
  if (pointer) mouse_call(m, 2);
  restore_area(m, saved);
  set_cursor_shape(m, shape);
  return answer;
}

}  // namespace console
