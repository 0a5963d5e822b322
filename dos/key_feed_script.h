// KEYFEED's script: what keys to put into the BIOS type-ahead, and when.
// One command a line, as in the host's session scripts:
//   key NAME      one keystroke: Enter, Esc, Tab, Shift-Tab, Backspace,
//                 Space, Up, Down, Left, Right, Home, End, PgUp, PgDn, Ins,
//                 Del, F1..F12, Ctrl-A..Ctrl-Z, Alt-A..Alt-Z, or one
//                 printable character (names match without regard to case,
//                 single characters exactly)
//   type "TEXT"   the keystrokes that type TEXT
//   wait MS       nothing for MS milliseconds (whole clock ticks, rounded up)
//   expect "TEXT" nothing until TEXT (printable ASCII) stands on one row of
//                 the text screen; the next key follows a tick later at the
//                 soonest, as a person reads a screen before pressing a key
//   touch FX FY   a finger on the glass at fractions FX, FY (0..1, at most
//                 six decimals) of the screen's width and height, or moved
//                 there when it is down already: raw words round(F * 1023),
//                 as the host's default panel gives them
//   touch-cell ROW COL   the same at the middle of a character cell, counted
//                 as the BIOS data area gives the rows and columns when the
//                 touch is made (a cell beyond them is the last one)
//   lift          the finger off the glass
//   expect-pixel X Y RRGGBB   nothing until pixel (X, Y) of a graphics
//                 screen shows colour RRGGBB (six hexadecimal digits, as
//                 the host's screen gives it), for at most kPixelWaitTicks
//                 clock ticks: then the script goes on as if it had come.
//                 The next step follows at once. Screens read: mode 13h
//                 and the VESA modes of 256 colours and of direct colour
//                 (screen_pixel.h); on other screens the pixel never comes.
// Touches and lifts go to the resident test driver (scripted_touch.h), at
// a tick once the type-ahead is empty, one step a tick, as keys go in.
// Blank lines and lines starting with # are skipped. Plain C++ without the
// PC, so that the host can check it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace dos::key_feed {

// The script compiled into words: a keystroke (never 0, never FFxxh: no key
// has scan code FFh), 0 followed by a number of BIOS clock ticks to wait,
// FFFFh followed by the length of a text to wait for and its characters, two
// to a word, the first in the low byte; FFFEh and the raw X and Y words of a
// touch, FFFDh and the row and column of a touched cell, FFFCh a lift;
// FFFBh, X, Y, then green and blue (green high) and red of a pixel awaited.
inline constexpr uint16_t kWaitMark = 0;
inline constexpr uint16_t kExpectMark = 0xFFFF;
inline constexpr uint16_t kTouchMark = 0xFFFE;
inline constexpr uint16_t kTouchCellMark = 0xFFFD;
inline constexpr uint16_t kLiftMark = 0xFFFC;
inline constexpr uint16_t kExpectPixelMark = 0xFFFB;
inline constexpr size_t kTouchWords = 3;  // of kTouchMark and kTouchCellMark steps
inline constexpr size_t kExpectPixelWords = 5;
// How long an expect-pixel step waits at most: 10 s, as long as the host's
// session scripts wait for an expectation by default.
inline constexpr uint16_t kPixelWaitTicks = 182;

// Words an expect step takes, its mark included, for a text of `length`.
constexpr size_t expect_words(uint16_t length) { return 2 + (length + 1u) / 2u; }
// Character i of the text of the expect step at `step`.
inline char expect_char(std::span<const uint16_t> step, size_t i) {
  const uint16_t w = step[2 + i / 2];
  return static_cast<char>(i % 2 ? w >> 8 : w & 0xFF);
}

struct ParseResult {
  size_t words = 0;        // used in `steps`
  bool touches = false;    // the script has touch or lift steps
  uint16_t error_line = 0; // 0: the script is good
  std::string_view error;  // what is wrong with that line
};

// Longest line a script may have.
inline constexpr size_t kLongestLine = 200;

// Compiles a script line by line (for reading a file in pieces); stops at
// the first bad line.
class ScriptCompiler {
 public:
  explicit ScriptCompiler(std::span<uint16_t> steps) : steps_(steps) {}
  // One line without its line end; false once a line was bad.
  bool line(std::string_view text);
  ParseResult result() const { return result_; }

 private:
  std::string_view command(std::string_view line);
  bool put(uint16_t word);

  std::span<uint16_t> steps_;
  ParseResult result_;
  uint16_t line_number_ = 0;
};

// The whole script at once.
ParseResult parse_script(std::string_view text, std::span<uint16_t> steps);

// Milliseconds to BIOS clock ticks (18.2 a second), rounded up.
uint16_t ticks_for(uint32_t milliseconds);

// The raw word 0..1023 for a fraction `numerator / denominator` of the glass
// (at most 1), rounded to the nearest, halves up.
uint16_t raw_for_fraction(uint32_t numerator, uint32_t denominator);
// The raw word for the middle of cell `index` of `count` (a cell beyond
// the last is the last; no cells: the middle of the glass).
uint16_t raw_for_cell(uint16_t index, uint16_t count);

}  // namespace dos::key_feed
