// The host's record of the notes a program passes about its pixel screens
// (pc::ScreenNote): the texts it drew and the targets it shows, for the
// frontends (texts shown as terminal text, targets as markers, a click near
// a target taken to its centre) and the scripts (expect and dump-text on a
// pixel screen). Bounded: a screen that draws thousands of strings keeps
// the newest, never more.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "host/pc/frame.h"
#include "pc/machine.h"

namespace host {

struct NotedText {
  int x = 0, y = 0;                       // top-left pixel of the first character
  int cell_width = 0, cell_height = 0;    // one character's advance and height, in pixels
  uint8_t colour = 0;
  std::string text;  // code page 437
  // As the glass shows it (notes_on_glass): the colour of the glyphs and the
  // one most around them. Black until then.
  Rgb ink{}, paper{};
  int right() const { return x + cell_width * static_cast<int>(text.size()); }
  int bottom() const { return y + cell_height; }
  friend bool operator==(const NotedText&, const NotedText&) = default;
};

struct NotedTarget {
  bool cells = false;  // x, y and the half sizes in character cells (a corner), not pixels
  int x = 0, y = 0;    // the centre
  int half_width = 0, half_height = 0;
  friend bool operator==(const NotedTarget&, const NotedTarget&) = default;
};

struct ScreenNotes {
  std::vector<NotedText> texts;      // oldest first
  std::vector<NotedTarget> targets;  // oldest first
  int width = 0, height = 0;         // the glass in pixels, once read from it (notes_on_glass)
};

class ScreenNoteRecord {
 public:
  static constexpr std::size_t kMaxTexts = 512;
  static constexpr std::size_t kMaxTargets = 16;

  // A text drawn over older ones takes away their characters it covers
  // (an older text may so fall into two); the newest texts are kept.
  void take(const pc::ScreenNote& note);
  // A mode set or a cleared screen: nothing noted is on the glass any more.
  void clear();
  const ScreenNotes& notes() const { return notes_; }

 private:
  ScreenNotes notes_;
};

// The noted texts the glass still shows, with their colours: a character
// counts while at least one pixel of its cell is in the text's colour (a
// box filled over it, a message cleared, a glyph file cut short leave none),
// characters no longer shown read as blanks and a text with nothing left is
// dropped. `colour_of` gives the colour a pixel value shows in the mode in
// force. The targets are passed on as they are.
ScreenNotes notes_on_glass(const ScreenNotes& noted, const Frame& frame, const std::function<Rgb(uint8_t)>& colour_of);

}  // namespace host
