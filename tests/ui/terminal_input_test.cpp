/*
 * Feeds byte strings, as a terminal would send them, to host::TerminalInput and compares the
 * events it returns with a written-out list. Most tests are tables of Case rows that go through
 * run, which gives each row a parser of its own, hands it the reads in order and may end with the
 * Esc timeout. Small helpers build the expected events, and describe puts both lists into the
 * failure message. The last two tests stand apart: one follows waiting() through a sequence of
 * calls, the other checks host::pointer_fraction.
 */
#include "host/ui/terminal_input.h"
#include "pc/key_names.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using host::TerminalEvent;
using host::TerminalInput;
using Kind = TerminalEvent::Kind;

// An unknown name fails the test at once, and the event then carries key 0, so a misspelt table
// entry is reported instead of an empty optional being read.
TerminalEvent key(std::string_view name) {
  const auto k = pc::key_from_name(name);
  EXPECT_TRUE(k) << name;
  return TerminalEvent{Kind::key, k.value_or(0), 0, 0};
}
// A code page 437 character typed as such: no scan code, as with Alt+keypad.
TerminalEvent code(uint8_t c) { return TerminalEvent{Kind::key, c, 0, 0}; }
// Row comes first and both count from 0, while a mouse report has the column first and counts from
// 1: "\x1b[<0;10;5M" is press(4, 9).
TerminalEvent press(int row, int col) { return TerminalEvent{Kind::press, 0, row, col}; }
TerminalEvent drag(int row, int col) { return TerminalEvent{Kind::drag, 0, row, col}; }
TerminalEvent release(int row, int col) { return TerminalEvent{Kind::release, 0, row, col}; }
// Motion without the left button, which includes motion while only the right or middle one is
// down.
TerminalEvent hover(int row, int col) { return TerminalEvent{Kind::hover, 0, row, col}; }
// The right and middle buttons now held (2 right, 4 middle), reported at that cell.
TerminalEvent held(uint16_t buttons, int row, int col) { return TerminalEvent{Kind::buttons, 0, row, col, buttons}; }
// Reports counting pixels (mode 1016), from 0.
TerminalEvent pixels(TerminalEvent e) {
  e.pixels = true;
  return e;
}
// The terminal's answer about one of its modes: "\x1b[?1016;1$y" is mode 1016 with state 1.
TerminalEvent mode_state(int mode, int state) {
  TerminalEvent e{Kind::mode_state};
  e.mode = mode;
  e.state = state;
  return e;
}
// Width comes first here, but the terminal sends the height first: "\x1b[4;400;640t" is width 640,
// height 400.
TerminalEvent size_reply(Kind kind, int width, int height) {
  TerminalEvent e{kind};
  e.width = width;
  e.height = height;
  return e;
}

// One line for the failure message, each event closed by "; ", so press(4, 9) reads "press 4,9; ".
std::string describe(const std::vector<TerminalEvent>& events) {
  std::string out;
  for (const auto& e : events) {
    // Indexed by the number of the kind, so the names must stay in the order of
    // TerminalEvent::Kind. A kind added there needs its name at the same place here, or the lookup
    // goes wrong or past the end.
    static const char* const kinds[] = {"key",     "press",      "drag",        "release",    "hover",
                                        "buttons", "mode_state", "area_pixels", "cell_pixels"};
    out += kinds[static_cast<int>(e.kind)];
    // A key is shown by its number, not its name. Every other kind shows row and column, even the
    // replies that have no position.
    out += e.kind == Kind::key ? " " + std::to_string(e.key) : " " + std::to_string(e.row) + "," + std::to_string(e.col);
    if (e.pixels) out += " pixels";
    if (e.kind == Kind::buttons) out += " held " + std::to_string(e.buttons);
    if (e.kind == Kind::mode_state) out += " mode " + std::to_string(e.mode) + " state " + std::to_string(e.state);
    if (e.kind == Kind::area_pixels || e.kind == Kind::cell_pixels)
      out += " " + std::to_string(e.width) + "x" + std::to_string(e.height);
    out += "; ";
  }
  return out.empty() ? "(none)" : out;
}

struct Case {
  const char* what;
  // Where the strings are divided matters: each one is a separate feed call, so a sequence cut
  // between two of them has to be kept by the parser.
  std::vector<std::string> reads;  // one string a read
  bool timeout;                    // the Esc timeout passes after the reads
  // Everything from all reads and the timeout in one list; which call returned an event is not
  // checked.
  std::vector<TerminalEvent> events;
};

// The parser is new for each row, so button state, pixel mode or half a sequence from one row
// cannot reach the next.
void run(const Case& c) {
  TerminalInput input;
  std::vector<TerminalEvent> got;
  for (const auto& r : c.reads) {
    const auto part = input.feed(r);
    got.insert(got.end(), part.begin(), part.end());
  }
  if (c.timeout) {
    const auto part = input.timeout();
    got.insert(got.end(), part.begin(), part.end());
  }
  // The whole lists are compared, so a surplus event fails as much as a missing one. A failure
  // does not stop the test, and the rows after it still run.
  EXPECT_EQ(got, c.events) << c.what << ": got " << describe(got) << " wanted " << describe(c.events);
}

TEST(TerminalInput, PlainKeysAndControls) {
  // Tab, LF, CR and BS are the same bytes as Ctrl-I, Ctrl-J, Ctrl-M and Ctrl-H; the rows settle
  // that the named key wins. The row with NUL gives its length, 3, because a plain literal would
  // end at the NUL.
  const Case cases[] = {
      {"letters and digits", {"aZ3"}, false, {key("a"), key("Z"), key("3")}},
      {"space and punctuation", {" ~?"}, false, {key("Space"), key("~"), key("?")}},
      {"CR is Enter", {"\r"}, false, {key("Enter")}},
      {"LF is Enter", {"\n"}, false, {key("Enter")}},
      {"Tab", {"\t"}, false, {key("Tab")}},
      {"DEL is Backspace", {"\x7f"}, false, {key("Backspace")}},
      {"BS is Backspace", {"\x08"}, false, {key("Backspace")}},
      {"Ctrl-A", {"\x01"}, false, {key("Ctrl-A")}},
      {"Ctrl-Q (no flow control)", {"\x11"}, false, {key("Ctrl-Q")}},
      {"Ctrl-Z", {"\x1a"}, false, {key("Ctrl-Z")}},
      {"NUL and 1Ch-1Fh ignored", {std::string("\0\x1c\x1f", 3) + "k"}, false, {key("k")}},
      {"several in one read", {"ab\r"}, false, {key("a"), key("b"), key("Enter")}},
  };
  for (const auto& c : cases) run(c);
}

TEST(TerminalInput, CursorAndEditingKeys) {
  // Terminals differ in what they send for one key, so several spellings must give the same event.
  // Modifiers are dropped: "\x1b[1;5A" is plain Up.
  const Case cases[] = {
      {"CSI arrows", {"\x1b[A\x1b[B\x1b[C\x1b[D"}, false, {key("Up"), key("Down"), key("Right"), key("Left")}},
      {"SS3 arrows", {"\x1bOA\x1bOB\x1bOC\x1bOD"}, false, {key("Up"), key("Down"), key("Right"), key("Left")}},
      {"arrow with modifiers", {"\x1b[1;5A"}, false, {key("Up")}},
      {"Shift-Tab", {"\x1b[Z"}, false, {key("Shift-Tab")}},
      {"Home/End letters", {"\x1b[H\x1b[F\x1bOH\x1bOF"}, false, {key("Home"), key("End"), key("Home"), key("End")}},
      {"Home/End numbers", {"\x1b[1~\x1b[4~\x1b[7~\x1b[8~"}, false, {key("Home"), key("End"), key("Home"), key("End")}},
      {"Ins Del PgUp PgDn", {"\x1b[2~\x1b[3~\x1b[5~\x1b[6~"}, false, {key("Ins"), key("Del"), key("PgUp"), key("PgDn")}},
      {"keypad Enter", {"\x1bOM"}, false, {key("Enter")}},
  };
  for (const auto& c : cases) run(c);
}

TEST(TerminalInput, FunctionKeys) {
  // The numbers have gaps: F5 is 15 but F6 is 17, F10 is 21 but F11 is 23. In the Linux console
  // form the second "[" must not end the sequence, or the letter after it would come out as a
  // typed key.
  const Case cases[] = {
      {"F1-F4 SS3", {"\x1bOP\x1bOQ\x1bOR\x1bOS"}, false, {key("F1"), key("F2"), key("F3"), key("F4")}},
      {"F1-F4 CSI", {"\x1b[11~\x1b[12~\x1b[13~\x1b[14~"}, false, {key("F1"), key("F2"), key("F3"), key("F4")}},
      {"F5-F8", {"\x1b[15~\x1b[17~\x1b[18~\x1b[19~"}, false, {key("F5"), key("F6"), key("F7"), key("F8")}},
      {"F9-F12", {"\x1b[20~\x1b[21~\x1b[23~\x1b[24~"}, false, {key("F9"), key("F10"), key("F11"), key("F12")}},
      {"F5 with modifiers", {"\x1b[15;2~"}, false, {key("F5")}},
      {"Linux console F1 and F5", {"\x1b[[A\x1b[[E"}, false, {key("F1"), key("F5")}},
  };
  for (const auto& c : cases) run(c);
}

TEST(TerminalInput, EscapeAndAlt) {
  // An Esc byte may be the key itself, Alt with a letter, or the start of a sequence, so it is
  // held until more bytes or the timeout decide. "\x1b" "1" is written in two pieces because a \x
  // escape takes in every hex digit that follows.
  const Case cases[] = {
      {"lone Esc waits for more", {"\x1b"}, false, {}},
      {"lone Esc after the timeout", {"\x1b"}, true, {key("Esc")}},
      {"Esc Esc", {"\x1b\x1b"}, true, {key("Esc"), key("Esc")}},
      {"Alt-x", {"\x1bx"}, false, {key("Alt-X")}},
      {"Alt with capital", {"\x1bQ"}, false, {key("Alt-Q")}},
      {"Esc O alone is Alt-O", {"\x1bO"}, true, {key("Alt-O")}},
      {"Esc then a digit", {"\x1b" "1"}, false, {key("Esc"), key("1")}},
      {"Esc then Enter", {"\x1b\r"}, false, {key("Esc"), key("Enter")}},
      {"Esc [ alone is dropped", {"\x1b["}, true, {}},
      {"timeout with nothing held", {"a"}, true, {key("a")}},
  };
  for (const auto& c : cases) run(c);
}

TEST(TerminalInput, SequencesSplitAcrossReads) {
  // The same input as in one read must give the same events. C3 A9 is é, 82h in code page 437, and
  // must not be lost or split when its bytes arrive apart.
  const Case cases[] = {
      {"Esc | [A", {"\x1b", "[A"}, false, {key("Up")}},
      {"Esc [ | 1 | 5~", {"\x1b[", "1", "5~"}, false, {key("F5")}},
      {"Esc | O | P", {"\x1b", "O", "P"}, false, {key("F1")}},
      {"Esc | x", {"\x1b", "x"}, false, {key("Alt-X")}},
      {"mouse report in two", {"\x1b[<0;10", ";5M"}, false, {press(4, 9)}},
      {"UTF-8 in two", {"\xc3", "\xa9"}, false, {code(0x82)}},
      {"three-byte UTF-8 in three", {"\xe2", "\x96", "\x91"}, false, {code(0xB0)}},
  };
  for (const auto& c : cases) run(c);
}

TEST(TerminalInput, Utf8Characters) {
  // A character that cannot be shown is dropped without taking the next key along. In "\xc3(" the
  // lead byte goes but "(" stays. E0 80 AF is an overlong "/" and must not type one.
  const Case cases[] = {
      {"Latin letter in the code page", {"é"}, false, {code(0x82)}},
      {"box character", {"╔"}, false, {code(0xC9)}},
      {"glyph of the control range", {"☺"}, false, {code(0x01)}},
      {"no such character in the code page", {"€x"}, false, {key("x")}},
      {"four-byte character", {"😀y"}, false, {key("y")}},
      {"stray continuation byte", {"\x80z"}, false, {key("z")}},
      {"byte UTF-8 never has", {"\xff" "z"}, false, {key("z")}},
      {"broken off by ASCII", {"\xc3("}, false, {key("(")}},
      {"overlong encoding", {"\xe0\x80\xaf" "a"}, false, {key("a")}},
      {"unfinished at the timeout", {"\xe2\x96"}, true, {}},
  };
  for (const auto& c : cases) run(c);
}

TEST(TerminalInput, MouseReports) {
  // The first number holds the button in its low bits (0 left, 1 middle, 2 right, 3 none), plus 16
  // for Ctrl, 32 for motion and 64 for the wheel. So 34 is motion with the right button, which
  // hovers and leaves the held buttons as they are. held carries the full set after each change:
  // right gives 2, middle added gives 6, right let go leaves 4.
  const Case cases[] = {
      {"left press", {"\x1b[<0;10;5M"}, false, {press(4, 9)}},
      {"left drag", {"\x1b[<32;11;6M"}, false, {drag(5, 10)}},
      {"left release", {"\x1b[<0;11;6m"}, false, {release(5, 10)}},
      {"top-left cell", {"\x1b[<0;1;1M"}, false, {press(0, 0)}},
      {"large coordinates", {"\x1b[<0;300;120M"}, false, {press(119, 299)}},
      {"left press with Ctrl", {"\x1b[<16;3;4M"}, false, {press(3, 2)}},
      {"middle button held and let go", {"\x1b[<1;3;4M\x1b[<1;3;4m"}, false, {held(4, 3, 2), held(0, 3, 2)}},
      {"right button held, moved, let go", {"\x1b[<2;3;4M\x1b[<34;3;5M\x1b[<2;3;5m"}, false,
       {held(2, 3, 2), hover(4, 2), held(0, 4, 2)}},
      {"right and middle together", {"\x1b[<2;3;4M\x1b[<1;3;4M\x1b[<2;3;4m"}, false,
       {held(2, 3, 2), held(6, 3, 2), held(4, 3, 2)}},
      {"a repeated press changes nothing", {"\x1b[<2;3;4M\x1b[<2;3;4M"}, false, {held(2, 3, 2)}},
      {"right button with the left touch", {"\x1b[<0;3;4M\x1b[<2;3;4M\x1b[<0;3;4m"}, false,
       {press(3, 2), held(2, 3, 2), release(3, 2)}},
      {"motion without a button hovers", {"\x1b[<35;7;2M\x1b[<35;8;2M"}, false, {hover(1, 6), hover(1, 7)}},
      {"middle drag hovers", {"\x1b[<33;7;2M"}, false, {hover(1, 6)}},
      {"release that names no button", {"\x1b[<3;7;2m"}, false, {}},
      {"wheel ignored", {"\x1b[<64;3;4M\x1b[<65;3;4M\x1b[<96;3;4M"}, false, {}},
      {"buttons 8 to 11 ignored", {"\x1b[<128;3;4M\x1b[<129;3;4m"}, false, {}},
      {"press drag release", {"\x1b[<0;1;1M\x1b[<32;2;1M\x1b[<0;2;1m"}, false, {press(0, 0), drag(0, 1), release(0, 1)}},
      {"report short of coordinates", {"\x1b[<0;5M"}, false, {}},
  };
  for (const auto& c : cases) run(c);
}

// The terminal's answers to the frontend's questions are never keys, and
// the answer that pixel reports are set makes the reports after it pixels.
TEST(TerminalInput, QueryRepliesAndPixelReports) {
  // States 1 and 3 switch to pixels, 0 and 2 mean cells, and the change counts from the reply
  // onward, even within one read. Pixel positions also lose 1, negative ones included: "-3;-2" is
  // column -4, row -3. Malformed replies vanish whole, which the q after them shows.
  const Case cases[] = {
      {"reports are cells until the terminal says otherwise", {"\x1b[<0;100;50M"}, false, {press(49, 99)}},
      {"pixel reports set", {"\x1b[?1016;1$y\x1b[<0;100;50M\x1b[<0;101;50m"}, false,
       {mode_state(1016, 1), pixels(press(49, 99)), pixels(release(49, 100))}},
      {"pixel reports set for good", {"\x1b[?1016;3$y\x1b[<32;9;17M"}, false, {mode_state(1016, 3), pixels(drag(16, 8))}},
      {"the state holds across reads", {"\x1b[?1016;1$y", "\x1b[<35;9;17M"}, false,
       {mode_state(1016, 1), pixels(hover(16, 8))}},
      {"known but reset: cells", {"\x1b[?1016;2$y\x1b[<0;10;5M"}, false, {mode_state(1016, 2), press(4, 9)}},
      {"unknown to the terminal: cells", {"\x1b[?1016;0$y\x1b[<0;10;5M"}, false, {mode_state(1016, 0), press(4, 9)}},
      {"switched off again", {"\x1b[?1016;1$y\x1b[?1016;2$y\x1b[<0;10;5M"}, false,
       {mode_state(1016, 1), mode_state(1016, 2), press(4, 9)}},
      {"the state of another mode changes nothing", {"\x1b[?1006;1$y\x1b[<0;10;5M"}, false,
       {mode_state(1006, 1), press(4, 9)}},
      {"reports before the reply in the same read stay cells", {"\x1b[<0;10;5M\x1b[?1016;1$y"}, false,
       {press(4, 9), mode_state(1016, 1)}},
      {"pixels left of and above the text (a border)", {"\x1b[?1016;1$y\x1b[<0;-1;5M\x1b[<0;-3;-2m"}, false,
       {mode_state(1016, 1), pixels(press(4, -2)), pixels(release(-3, -4))}},
      {"text area in pixels", {"\x1b[4;400;640t"}, false, {size_reply(Kind::area_pixels, 640, 400)}},
      {"cell in pixels", {"\x1b[6;16;8t"}, false, {size_reply(Kind::cell_pixels, 8, 16)}},
      {"reply split across reads", {"\x1b[?10", "16;1", "$y"}, false, {mode_state(1016, 1)}},
      {"replies then a key", {"\x1b[?1016;2$y\x1b[4;400;640tq"}, false,
       {mode_state(1016, 2), size_reply(Kind::area_pixels, 640, 400), key("q")}},
      {"a reply cut short at the timeout leaves no key", {"\x1b[?1016;1$"}, true, {}},
      {"a mode report without its state", {"\x1b[?1016$yq"}, false, {key("q")}},
      {"other window reports", {"\x1b[8;25;80t\x1b[4;400tq"}, false, {key("q")}},
      {"a dollar elsewhere", {"\x1b[1$~\x1b[?1016;1$zq"}, false, {key("q")}},
      {"a minus in a key sequence", {"\x1b[-5~q"}, false, {key("q")}},
      {"a minus after digits", {"\x1b[<0;5-;3Mq"}, false, {key("q")}},
  };
  for (const auto& c : cases) run(c);
}

TEST(TerminalInput, UnknownSequencesAreDroppedWhole) {
  // The key after each sequence shows that dropping stopped at the right byte. An Esc or control
  // that breaks off a sequence is still handled itself: "\x1b[2\r" gives Enter. Only the paste
  // markers are dropped, not the text between them.
  const Case cases[] = {
      {"unknown tilde code", {"\x1b[99~x"}, false, {key("x")}},
      {"device attributes reply", {"\x1b[?1;2cx"}, false, {key("x")}},
      {"focus reports", {"\x1b[I\x1b[Ox"}, false, {key("x")}},
      {"paste markers", {"\x1b[200~hi\x1b[201~"}, false, {key("h"), key("i")}},
      {"intermediate byte", {"\x1b[1 qx"}, false, {key("x")}},
      {"unknown SS3", {"\x1bOzx"}, false, {key("x")}},
      {"sequence broken off by Esc", {"\x1b[1\x1b[A"}, false, {key("Up")}},
      {"sequence broken off by a control", {"\x1b[2\r"}, false, {key("Enter")}},
      {"overlong sequence", {"\x1b[" + std::string(100, '1'), std::string(50, '2') + "~q"}, false, {key("q")}},
  };
  for (const auto& c : cases) run(c);
}

TEST(TerminalInput, WaitingWhileASequenceIsUnfinished) {
  TerminalInput input;
  EXPECT_FALSE(input.waiting());
  input.feed("\x1b[1");
  EXPECT_TRUE(input.waiting());
  input.feed(";5A");
  EXPECT_FALSE(input.waiting());
  // A lone Esc counts as unfinished too; only the timeout settles it here.
  input.feed("\x1b");
  EXPECT_TRUE(input.waiting());
  input.timeout();
  EXPECT_FALSE(input.waiting());
}

TEST(TerminalInput, PointerFractionIsTheCellCentreClampedToTheScreen) {
  // Positions are clamped to the screen first, then the middle of the cell is taken: column 100 of
  // 80 becomes 79, and 79.5 / 80. The fraction therefore stays strictly between 0 and 1.
  const struct {
    int row, col;
    double fx, fy;
  } cases[] = {
      {0, 0, 0.5 / 80, 0.5 / 25},
      {24, 79, 79.5 / 80, 24.5 / 25},
      {12, 40, 40.5 / 80, 12.5 / 25},
      {30, 100, 79.5 / 80, 24.5 / 25},  // beyond a larger terminal's edge
      {-1, -1, 0.5 / 80, 0.5 / 25},
  };
  for (const auto& c : cases) {
    // Rows go before columns in both pairs of arguments, while fx comes from the column and fy
    // from the row.
    const auto f = host::pointer_fraction(c.row, c.col, 25, 80);
    EXPECT_DOUBLE_EQ(f.fx, c.fx) << c.row << "," << c.col;
    EXPECT_DOUBLE_EQ(f.fy, c.fy) << c.row << "," << c.col;
  }
}

}  // namespace
