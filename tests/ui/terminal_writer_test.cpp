/*
 * Renders frames with the writer and checks the result in two ways: as exact bytes, and by feeding
 * the bytes to a model terminal whose cells, pen and cursor are then compared with the frame. The
 * writer remembers what it last sent, so the order of render calls matters: the first gives a full
 * redraw and later ones only the differences. A model that is to be compared must therefore be fed
 * each output since the last full redraw, in order. The closing tests combine both checks, with
 * random edits in each colour depth and exact costs in the fallbacks.
 */
#include "host/ui/terminal_writer.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

using host::ColourDepth;
using host::Rgb;
using host::TerminalCell;
using host::TerminalFrame;
using host::TerminalWriter;

// A small terminal that understands what the writer may send, so a test can
// check what the screen ends up showing rather than the bytes alone.
class ModelTerminal {
 public:
  // One screen position, and also the pen. The default values are the state after SGR 0, so
  // resetting the pen is just assigning a fresh Cell. Equality compares the glyph and each
  // attribute.
  struct Cell {
    char32_t ch = U' ';
    std::string fg, bg;  // the SGR parameters that set the colour ("38;5;n", "31", "101"...), empty: default
    bool bold = false, reverse = false, blink = false;
    friend bool operator==(const Cell&, const Cell&) = default;
  };

  ModelTerminal(int cols, int rows) : cols_(cols), rows_(rows), cells_(static_cast<size_t>(cols * rows)) {
    // Whatever was on the terminal before: the writer must not rely on a blank start.
    for (auto& c : cells_) c = Cell{U'#', "33", "44", true, true, true};
  }

  // Runs the bytes through the terminal one item at a time; the helpers return the index of the
  // first byte they did not use. Pen, cursor and cells carry over to the next call, but a sequence
  // or character must be whole within one call.
  void feed(const std::string& bytes) {
    size_t i = 0;
    while (i < bytes.size()) {
      // Plain char may be signed: without the cast a UTF-8 byte such as 0xE2 would be negative and
      // be taken for a control byte below 0x20.
      const auto b = static_cast<uint8_t>(bytes[i]);
      if (b == 0x1b) {
        i = escape(bytes, i);
      } else if (b == '\r') {
        col_ = 0, ++i;
      } else if (b == '\b') {
        if (col_ > 0) --col_;
        ++i;
      } else if (b < 0x20 || b == 0x7f) {
        ADD_FAILURE() << "control byte " << int(b) << " sent";
        ++i;
      } else {
        i = character(bytes, i);
      }
    }
  }

  const Cell& at(int row, int col) const { return cells_[static_cast<size_t>(row * cols_ + col)]; }
  int row() const { return row_; }
  int col() const { return col_; }
  bool cursor_shown() const { return cursor_shown_; }

 private:
  // Reads one CSI sequence starting at the ESC: an optional '?', numbers separated by ';', then a
  // final letter that picks the action. Returns the index after that letter. A malformed sequence
  // fails the test and drops the rest of the bytes, as there is no telling where text would start
  // again.
  size_t escape(const std::string& s, size_t i) {
    if (i + 1 >= s.size() || s[i + 1] != '[') {
      ADD_FAILURE() << "unexpected escape";
      return s.size();
    }
    size_t j = i + 2;
    bool private_mode = false;
    if (j < s.size() && s[j] == '?') private_mode = true, ++j;
    std::vector<int> params;
    std::string number;
    for (; j < s.size() && ((s[j] >= '0' && s[j] <= '9') || s[j] == ';'); ++j) {
      if (s[j] == ';') {
        // An omitted number is kept as -1 so that it can be told from a sent 0; the default
        // depends on the final letter, which is not known yet.
        params.push_back(number.empty() ? -1 : std::stoi(number));
        number.clear();
      } else {
        number += s[j];
      }
    }
    // The last number has no ';' behind it and is added here. The list thus has at least one
    // entry, so a bare "\x1b[m" reaches sgr() as {-1} and resets the pen.
    params.push_back(number.empty() ? -1 : std::stoi(number));
    if (j >= s.size()) {
      ADD_FAILURE() << "unfinished sequence";
      return s.size();
    }
    const char final = s[j];
    // Parameter k, or the fallback where it is absent or was left empty. "\x1b[H" gives 1 and 1,
    // which is row 0, column 0 here; "\x1b[13H" gives row 12, column 0.
    auto p = [&](size_t k, int fallback) { return k < params.size() && params[k] >= 0 ? params[k] : fallback; };
    if (private_mode) {
      EXPECT_EQ(p(0, 0), 25) << "private mode";
      cursor_shown_ = final == 'h';
    } else {
      switch (final) {
        case 'H': row_ = p(0, 1) - 1, col_ = p(1, 1) - 1; break;
        case 'A': row_ -= p(0, 1); break;
        case 'B': row_ += p(0, 1); break;
        case 'C': col_ += p(0, 1); break;
        case 'D': col_ -= p(0, 1); break;
        case 'G': col_ = p(0, 1) - 1; break;
        case 'd': row_ = p(0, 1) - 1; break;
        // Erasing fills with the pen's colours but without its bold, reverse or blink, and leaves
        // the cursor where it is. A clear sent before the pen is reset would leave coloured blanks
        // behind.
        case 'J':
          EXPECT_EQ(p(0, 0), 2);
          for (auto& c : cells_) c = Cell{U' ', pen_.fg, pen_.bg};
          break;
        case 'm': sgr(params); break;
        default: ADD_FAILURE() << "unexpected final " << final;
      }
    }
    // The moves above are not clamped at the edges, so a wrong distance shows up here instead of
    // being hidden by a cursor that stops at the border.
    EXPECT_TRUE(row_ >= 0 && row_ < rows_ && col_ >= 0 && col_ < cols_) << "cursor off screen at " << row_ << "," << col_;
    return j + 1;
  }

  // Applies the parameters from left to right to the pen, so "41;1" sets a red background and then
  // bold. What is not named stays as it was, which is what lets the writer leave out colours
  // already set.
  void sgr(const std::vector<int>& params) {
    for (size_t k = 0; k < params.size(); ++k) {
      const int v = params[k] < 0 ? 0 : params[k];
      if (v == 0) {
        pen_ = Cell{};
      } else if (v == 1 || v == 22) {
        pen_.bold = v == 1;
      } else if (v == 7 || v == 27) {
        pen_.reverse = v == 7;
      } else if (v == 5 || v == 25) {
        pen_.blink = v == 5;
      } else if ((v >= 30 && v <= 37) || (v >= 90 && v <= 97)) {
        pen_.fg = std::to_string(v);
      } else if ((v >= 40 && v <= 47) || (v >= 100 && v <= 107)) {
        pen_.bg = std::to_string(v);
      } else if (v == 39 || v == 49) {
        (v == 39 ? pen_.fg : pen_.bg).clear();
      } else if ((v == 38 || v == 48) && k + 1 < params.size()) {
        // How many parameters follow 38 or 48: four for "2;r;g;b", two for "5;n". With
        // "38;2;170;170;170" k stands on 38 and k + 4 on the last value; skipping those four keeps
        // a colour component from being read as an attribute of its own.
        const size_t extra = params[k + 1] == 2 ? 4 : params[k + 1] == 5 ? 2 : 0;
        if (extra == 0 || k + extra >= params.size()) {
          ADD_FAILURE() << "broken colour parameters";
          return;
        }
        // The colour is rebuilt as the text that set it, the form cell_style() gives too. Two
        // codes that would look alike, such as "31" and "38;5;1", therefore count as different.
        std::string colour = std::to_string(v);
        for (size_t e = 1; e <= extra; ++e) colour += ';' + std::to_string(params[k + e]);
        (v == 38 ? pen_.fg : pen_.bg) = colour;
        k += extra;
      } else {
        ADD_FAILURE() << "unexpected SGR " << v;
      }
    }
  }

  // Decodes one UTF-8 character, its length taken from the lead byte, and writes it at the cursor.
  // For E2 96 88 the lead gives 2, then (2 << 6) | 0x16 = 0x96, then (0x96 << 6) | 0x08 = 0x2588.
  size_t character(const std::string& s, size_t i) {
    const auto b = static_cast<uint8_t>(s[i]);
    const size_t length = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
    char32_t cp = length == 1 ? b : length == 2 ? (b & 0x1F) : length == 3 ? (b & 0x0F) : (b & 0x07);
    for (size_t k = 1; k < length; ++k) cp = (cp << 6) | (static_cast<uint8_t>(s[i + k]) & 0x3F);
    Cell& cell = cells_[static_cast<size_t>(row_ * cols_ + col_)];
    // Takes over the pen's attributes first; the pen's own glyph stays a blank and is replaced at
    // once.
    cell = pen_;
    cell.ch = cp;
    if (col_ + 1 < cols_) ++col_;  // no autowrap: the last column is written over
    return i + length;
  }

  int cols_, rows_;
  std::vector<Cell> cells_;
  int row_ = 0, col_ = 0;
  Cell pen_;
  // Shown at the start, so a frame with a hidden cursor passes only once the writer has sent the
  // sequence that hides it.
  bool cursor_shown_ = true;
};

// What the model terminal should show for a frame.
void expect_shows(const ModelTerminal& term, const TerminalFrame& frame, ColourDepth depth) {
  for (int row = 0; row < frame.rows; ++row) {
    for (int col = 0; col < frame.cols; ++col) {
      const TerminalCell& want = frame.at(row, col);
      // Control codes are expected as blanks. A plain cell keeps the terminal's default colours,
      // so its fg and bg are ignored.
      ModelTerminal::Cell expected{want.ch < 0x20 ? U' ' : want.ch, "", "", false, false, false};
      if (!want.plain) {
        // The expected codes come from cell_style() itself, so this checks that the writer sends
        // the style of the cell, not that the style is a good match for the colour. The tests with
        // exact bytes pin down some of those choices.
        const host::CellStyle style = host::cell_style(depth, want.fg, want.bg);
        expected.fg = style.fg;
        expected.bg = style.bg;
        expected.bold = style.bold;
        expected.reverse = style.reverse;
        expected.blink = want.blink;
        if (style.hidden) expected.ch = U' ';
      }
      // Inverse toggles rather than sets: in monochrome, black on grey is already drawn in
      // reverse, and inverting such a cell gives normal video.
      expected.reverse ^= want.inverse;
      ASSERT_EQ(term.at(row, col), expected) << "cell " << row << "," << col;
    }
  }
  EXPECT_EQ(term.cursor_shown(), frame.cursor_visible);
  // A hidden cursor may be left anywhere, so its position counts only while it is shown.
  if (frame.cursor_visible) {
    EXPECT_EQ(term.row(), frame.cursor_row);
    EXPECT_EQ(term.col(), frame.cursor_col);
  }
}

constexpr ColourDepth kAllDepths[] = {ColourDepth::truecolor, ColourDepth::palette256, ColourDepth::palette16,
                                      ColourDepth::palette8, ColourDepth::monochrome};

const Rgb kGrey{170, 170, 170}, kBlue{0, 0, 170}, kRed{170, 0, 0}, kWhite{255, 255, 255};

TerminalCell coloured(char32_t ch, Rgb fg, Rgb bg, bool blink = false) { return TerminalCell{ch, fg, bg, blink, false}; }

TerminalFrame filled(int cols, int rows, TerminalCell cell) {
  TerminalFrame frame(cols, rows);
  for (auto& c : frame.cells) c = cell;
  return frame;
}

// Counts matches by searching again one character after each hit, so overlapping ones count too.
size_t count(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

TEST(TerminalWriter, FirstFrameClearsAndDrawsEverything) {
  TerminalFrame frame = filled(5, 3, coloured(U'░', kGrey, kBlue));
  frame.at(1, 2) = coloured(U'╔', kWhite, kRed, true);
  for (const ColourDepth depth : kAllDepths) {
    TerminalWriter writer(depth);
    ModelTerminal term(5, 3);
    const std::string out = writer.render(frame);
    // rfind with position 0 can match only at the start, which makes it a test for a prefix. The
    // reset has to come before the clear, since erasing uses the current background.
    EXPECT_EQ(out.rfind("\x1b[0m\x1b[H\x1b[2J", 0), 0u) << "starts by clearing";
    term.feed(out);
    expect_shows(term, frame, depth);
  }
}

TEST(TerminalWriter, UnchangedFrameSendsNothing) {
  TerminalFrame frame = filled(8, 2, coloured(U'x', kGrey, kBlue));
  frame.cursor_visible = true;
  frame.cursor_row = 1;
  frame.cursor_col = 3;
  TerminalWriter writer(ColourDepth::truecolor);
  writer.render(frame);
  EXPECT_EQ(writer.render(frame), "");
  frame.cursor_visible = false;
  writer.render(frame);
  EXPECT_EQ(writer.render(frame), "");
}

TEST(TerminalWriter, OneChangedCellSendsOneMoveAndOneCharacter) {
  TerminalFrame frame = filled(10, 3, coloured(U'.', kGrey, kBlue));
  TerminalWriter writer(ColourDepth::truecolor);
  writer.render(frame);
  frame.at(1, 5).ch = U'x';
  // Cell 1,5 is sent as 2;6 because the terminal counts from 1. No colour is sent: the pen is
  // still grey on blue from the first frame.
  EXPECT_EQ(writer.render(frame), "\x1b[2;6Hx");
  frame.at(0, 0).ch = U'█';
  EXPECT_EQ(writer.render(frame), "\x1b[H\u2588");
}

TEST(TerminalWriter, ShortGapIsWrittenOverRatherThanJumped) {
  TerminalFrame frame = filled(10, 1, coloured(U'.', kGrey, kBlue));
  TerminalWriter writer(ColourDepth::truecolor);
  writer.render(frame);
  frame.at(0, 2).ch = U'a';
  frame.at(0, 4).ch = U'b';
  // Only columns 2 and 4 changed, but resending the '.' between them takes one byte where a second
  // move such as "\x1b[1;5H" takes six.
  EXPECT_EQ(writer.render(frame), "\x1b[1;3Ha.b");
}

TEST(TerminalWriter, ColoursAreNotRepeated) {
  TerminalFrame frame = filled(6, 2, coloured(U' ', kGrey, kBlue));
  TerminalWriter writer(ColourDepth::truecolor);
  const std::string first = writer.render(frame);
  EXPECT_EQ(count(first, "38;2;170;170;170"), 1u);
  EXPECT_EQ(count(first, "48;2;0;0;170"), 1u);

  // Two red cells on different rows: the colour is set once, and only the
  // background changes since the foreground is already right.
  frame.at(0, 1) = coloured(U'r', kGrey, kRed);
  frame.at(1, 4) = coloured(U'r', kGrey, kRed);
  const std::string second = writer.render(frame);
  EXPECT_EQ(count(second, "\x1b["), 3u) << "two moves and one colour";
  EXPECT_EQ(count(second, "48;2;170;0;0m"), 1u);
  EXPECT_EQ(count(second, "38;2"), 0u);
}

TEST(TerminalWriter, ColoursSharingAPaletteEntryAreNotSetAgain) {
  TerminalFrame frame = filled(4, 1, coloured(U'a', kGrey, kBlue));
  // One step away from the grey and blue around it, yet the same entries of the 256 colours. The
  // writer has to compare the codes it would send, not the RGB values.
  frame.at(0, 2) = coloured(U'b', Rgb{171, 171, 171}, Rgb{0, 0, 171});
  TerminalWriter writer(ColourDepth::palette256);
  const std::string out = writer.render(frame);
  EXPECT_EQ(count(out, "38;5;"), 1u);
  EXPECT_EQ(count(out, "48;5;"), 1u);
}

TEST(TerminalWriter, BlinkIsTurnedOnAndOff) {
  TerminalFrame frame = filled(4, 1, coloured(U'a', kGrey, kBlue));
  frame.at(0, 1).blink = true;
  TerminalWriter writer(ColourDepth::truecolor);
  ModelTerminal term(4, 1);
  const std::string out = writer.render(frame);
  term.feed(out);
  expect_shows(term, frame, ColourDepth::truecolor);
  EXPECT_NE(out.find("\x1b[5m"), std::string::npos);
  EXPECT_NE(out.find("\x1b[25m"), std::string::npos);
}

TEST(TerminalWriter, CursorIsPlacedShownAndHidden) {
  TerminalFrame frame = filled(10, 4, coloured(U' ', kGrey, kBlue));
  TerminalWriter writer(ColourDepth::truecolor);
  ModelTerminal term(10, 4);
  frame.cursor_visible = true;
  frame.cursor_row = 2;
  frame.cursor_col = 7;
  term.feed(writer.render(frame));
  expect_shows(term, frame, ColourDepth::truecolor);

  // Drawing elsewhere hides the cursor meanwhile and puts it back after.
  frame.at(0, 0).ch = U'z';
  const std::string out = writer.render(frame);
  EXPECT_EQ(out.rfind("\x1b[?25l", 0), 0u);
  term.feed(out);
  expect_shows(term, frame, ColourDepth::truecolor);

  frame.cursor_visible = false;
  // No cell changed and a hidden cursor needs no place, so the hide sequence is the whole output.
  EXPECT_EQ(writer.render(frame), "\x1b[?25l");
  frame.cursor_visible = true;
  frame.cursor_row = 3;
  frame.cursor_col = 0;
  term.feed(writer.render(frame));
  expect_shows(term, frame, ColourDepth::truecolor);
}

TEST(TerminalWriter, NewSizeOrInvalidateRedrawsEverything) {
  TerminalWriter writer(ColourDepth::truecolor);
  writer.render(filled(4, 2, coloured(U'a', kGrey, kBlue)));

  const TerminalFrame wider = filled(6, 2, coloured(U'a', kGrey, kBlue));
  // A new model is full of '#' in other colours, so any cell the writer wrongly took as already
  // drawn would show.
  ModelTerminal term(6, 2);
  term.feed(writer.render(wider));
  expect_shows(term, wider, ColourDepth::truecolor);

  // Without this the same frame would give an empty string, and the new model would keep its '#'
  // cells.
  writer.invalidate();
  ModelTerminal scribbled(6, 2);
  scribbled.feed(writer.render(wider));
  expect_shows(scribbled, wider, ColourDepth::truecolor);
}

TEST(TerminalWriter, ControlCharactersInAFrameAreNeverSent) {
  TerminalFrame frame = filled(3, 1, coloured(U'a', kGrey, kBlue));
  frame.at(0, 1).ch = U'\x1b';
  frame.at(0, 2).ch = U'\x07';
  TerminalWriter writer(ColourDepth::truecolor);
  ModelTerminal term(3, 1);
  term.feed(writer.render(frame));  // the model fails on any control byte
  EXPECT_EQ(term.at(0, 1).ch, U' ');
}

// Many frames of random edits, in every colour depth: after each the
// terminal shows exactly the frame, however the writer chose to get there.
TEST(TerminalWriter, RandomEditsAlwaysLeaveTheTerminalShowingTheFrame) {
  // Text and background are picked separately and can be equal, which brings in hidden text in
  // monochrome. The glyphs take one, two or three bytes in UTF-8. The numbers given to pick()
  // below must match the lengths of these two arrays.
  const Rgb palette[] = {kGrey, kBlue, kRed, kWhite, {0, 0, 0}, {85, 255, 85}};
  const char32_t glyphs[] = {U' ', U'a', U'░', U'═', U'█', U'☺', U'é'};
  for (const ColourDepth depth : kAllDepths) {
    // The seed is fixed for each depth, so a failure at some step comes back when the same build
    // is run again. Another compiler may evaluate the arguments of at() and coloured() in another
    // order and so make other edits.
    std::mt19937 random(static_cast<unsigned>(depth));
    auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    const int cols = 17, rows = 6;
    TerminalWriter writer(depth);
    ModelTerminal term(cols, rows);
    TerminalFrame frame(cols, rows);
    for (int step = 0; step < 300; ++step) {
      // From 0 to 7 edits: with none, only the cursor can change.
      const int edits = pick(8);
      for (int e = 0; e < edits; ++e) {
        TerminalCell& cell = frame.at(pick(rows), pick(cols));
        cell = pick(6) == 0 ? TerminalCell{}
                            : coloured(glyphs[pick(7)], palette[pick(6)], palette[pick(6)], pick(4) == 0);
        cell.inverse = pick(8) == 0;
      }
      frame.cursor_visible = pick(2) == 0;
      frame.cursor_row = pick(rows);
      frame.cursor_col = pick(cols);
      term.feed(writer.render(frame));
      SCOPED_TRACE("step " + std::to_string(step));
      expect_shows(term, frame, depth);
      // An ASSERT in expect_shows() leaves only that function. Without this return the later steps
      // would go on from a screen already known to be wrong and bury the first failure.
      if (testing::Test::HasFatalFailure()) return;
    }
  }
}

}  // namespace

namespace {

// What one changed cell costs in the fallbacks: only the attribute or colour
// that differs from the cell before it is sent.
TEST(TerminalWriter, FallbacksSwitchOnlyWhatDiffers) {
  const Rgb kBrightWhite{255, 255, 255}, kBlack{0, 0, 0};
  // The first frame is filled with `before`, which also leaves the pen in that style; then the
  // middle cell becomes `after`, and `sent` is the exact output. For "bold to reverse" that is a
  // move to 1;2, then 22 for bold off and 7 for reverse on in one sequence, then the letter.
  const struct {
    const char* what;
    ColourDepth depth;
    TerminalCell before, after;
    std::string sent;
  } cases[] = {
      {"16: bright to plain foreground", ColourDepth::palette16, coloured(U'a', kBrightWhite, kBlue),
       coloured(U'b', kGrey, kBlue), "\x1b[1;2H\x1b[37mb"},
      {"8: bold off", ColourDepth::palette8, coloured(U'a', kBrightWhite, kBlue), coloured(U'b', kGrey, kBlue),
       "\x1b[1;2H\x1b[22mb"},
      {"8: bold on, background too", ColourDepth::palette8, coloured(U'a', kGrey, kBlue),
       coloured(U'b', kBrightWhite, kRed), "\x1b[1;2H\x1b[41;1mb"},
      {"none: bold to reverse", ColourDepth::monochrome, coloured(U'a', kBrightWhite, kBlue),
       coloured(U'b', kBlack, kGrey), "\x1b[1;2H\x1b[22;7mb"},
      {"none: same look, nothing set", ColourDepth::monochrome, coloured(U'a', kRed, kBlue),
       coloured(U'b', kBlue, kBlack), "\x1b[1;2Hb"},
      {"none: hidden text is a blank", ColourDepth::monochrome, coloured(U'a', kRed, kBlue),
       coloured(U'b', kBlue, kBlue), "\x1b[1;2H "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TerminalFrame frame = filled(3, 1, c.before);
    TerminalWriter writer(c.depth);
    ModelTerminal term(3, 1);
    term.feed(writer.render(frame));
    frame.at(0, 1) = c.after;
    // Kept in a variable because rendering the same frame again would give nothing; these bytes
    // are needed both for the comparison and for the model.
    const std::string sent = writer.render(frame);
    EXPECT_EQ(sent, c.sent);
    term.feed(sent);
    expect_shows(term, frame, c.depth);
  }
}

}  // namespace
