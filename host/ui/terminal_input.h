// Terminal input parser: bytes as read from the tty in, keystrokes and
// mouse events out: the left button as the touch (press, drag, release),
// motion without it as hover, the right and middle buttons as buttons held.
// It holds an unfinished sequence across reads; the caller tells it when the
// Esc timeout has passed with nothing more.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "host/pc/key_codes.h"

namespace host {

struct TerminalEvent {
  enum class Kind : uint8_t { key, press, drag, release, hover, buttons };
  Kind kind = Kind::key;
  BiosKey key = 0;       // for key
  int row = 0, col = 0;  // terminal cell from 0, for press, drag and hover
  uint16_t buttons = 0;  // for buttons: those now held besides the left, 2 right and 4 middle
  friend bool operator==(const TerminalEvent&, const TerminalEvent&) = default;
};

class TerminalInput {
 public:
  // Parses what was read; complete events are returned, an unfinished
  // sequence is kept for the next call.
  std::vector<TerminalEvent> feed(std::string_view bytes);
  // The Esc timeout passed with nothing more read: a lone Esc is the Esc key
  // (Esc O is Alt-O); any other unfinished sequence is dropped.
  std::vector<TerminalEvent> timeout();
  // An unfinished sequence is held, so the caller should wait no longer than
  // the Esc timeout before calling timeout().
  bool waiting() const { return !held_.empty(); }

 private:
  std::string held_;
  uint16_t buttons_ = 0;   // right and middle as last reported
  bool skipping_ = false;  // inside an overlong control sequence, dropped up to its final byte
};

// The pointer position, as fractions of the emulated screen, of a terminal
// cell: the cell's centre, with cells outside the screen taken to its edge.
struct PointerFraction {
  double fx = 0, fy = 0;
};
PointerFraction pointer_fraction(int row, int col, int screen_rows, int screen_cols);

}  // namespace host
