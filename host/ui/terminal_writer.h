// Turns frames into terminal output: keeps the frame shown last and sends
// only the cells that changed, row by row over each row's damaged range,
// with the shortest cursor moves and no colour set twice.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>

#include "host/ui/terminal_colour.h"
#include "host/ui/terminal_cursor.h"
#include "host/ui/terminal_frame.h"

namespace host {

class TerminalWriter {
 public:
  // `automatic` reads as palette256.
  explicit TerminalWriter(ColourDepth depth);
  ColourDepth depth() const { return depth_; }

  // The bytes that turn the terminal from the frame drawn last into `next`.
  // The first frame, and a frame of another size, clear the screen first.
  std::string render(const TerminalFrame& next);

  // What the terminal shows is no longer known (resized, written over):
  // the next render clears and draws everything.
  void invalidate() { valid_ = false; }

 private:
  struct Pen {
    CellStyle style;  // empty colours and no attributes when plain
    bool blink = false;
    bool plain = true;
    friend bool operator==(const Pen&, const Pen&) = default;
  };

  Pen pen_for(const TerminalCell& cell) const;
  // The character a cell shows: never a control character, a blank where its colours hide it.
  static char32_t shown(const TerminalCell& cell, const Pen& pen);
  void set_pen(std::string& out, const Pen& pen);
  void move_to(std::string& out, const TerminalFrame& frame, CellPos to);
  void put(std::string& out, const TerminalFrame& frame, CellPos at);
  void show_cursor(std::string& out, bool shown);

  ColourDepth depth_;
  // Styles by colour pair: a screen has few pairs, and the nearest terminal
  // colours are worth working out once.
  mutable std::unordered_map<uint64_t, CellStyle> styles_;
  bool valid_ = false;
  TerminalFrame shown_;
  std::optional<Pen> pen_;                // the terminal's current colours, if known
  std::optional<CellPos> cursor_;         // the terminal cursor's place, if known
  std::optional<bool> cursor_shown_;      // whether the terminal cursor is visible, if known
};

}  // namespace host
