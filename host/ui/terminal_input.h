// Terminal input parser: bytes as read from the tty in, keystrokes and
// mouse events out: the left button as the touch (press, drag, release),
// motion without it as hover, the right and middle buttons as buttons held.
// The terminal's replies to the frontend's queries (whether a mode is set,
// its size in pixels) come out as events of their own, never as keys.
// It holds an unfinished sequence across reads; the caller tells it when the
// Esc timeout has passed with nothing more.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "host/pc/bios/key_codes.h"

namespace host {

struct TerminalEvent {
  enum class Kind : uint8_t {
    key, press, drag, release, hover, buttons,
    mode_state,   // the reply to a DEC private mode query (CSI ? mode $ p)
    area_pixels,  // the text area's size in pixels (the reply to CSI 14 t)
    cell_pixels,  // one cell's size in pixels (the reply to CSI 16 t)
  };
  Kind kind = Kind::key;
  BiosKey key = 0;       // for key
  int row = 0, col = 0;  // terminal cell from 0 (with `pixels` the pixel from 0), for press, drag, release and hover
  uint16_t buttons = 0;  // for buttons: those now held besides the left, 2 right and 4 middle
  bool pixels = false;   // row and col count pixels: the terminal sends pixel reports (mode 1016)
  // For mode_state: the mode asked about and its state as the terminal
  // tells it (0 unknown to it, 1 set, 2 reset, 3 set for good, 4 reset for good).
  int mode = 0, state = 0;
  int width = 0, height = 0;  // for area_pixels and cell_pixels
  friend bool operator==(const TerminalEvent&, const TerminalEvent&) = default;
};

// The mode that makes SGR mouse reports count pixels instead of cells.
inline constexpr int kPixelReportsMode = 1016;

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
  // Mouse reports count pixels: the terminal said pixel reports are set
  // (mode 1016 state 1 or 3). Reports before that reply are read as cells,
  // those after it as pixels, the terminal keeping its replies and reports
  // in the order it switched.
  bool pixel_reports() const { return reports_.pixels; }

  // What the parse carries from one report to the next.
  struct Reports {
    uint16_t buttons = 0;  // right and middle as last reported
    bool pixels = false;
  };

 private:
  std::string held_;
  Reports reports_;
  bool skipping_ = false;  // inside an overlong control sequence, dropped up to its final byte
};

// The pointer position, as fractions of the emulated screen, of a terminal
// cell: the cell's centre, with cells outside the screen taken to its edge.
struct PointerFraction {
  double fx = 0, fy = 0;
};
PointerFraction pointer_fraction(int row, int col, int screen_rows, int screen_cols);

}  // namespace host
