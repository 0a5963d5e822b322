/*
 * Draws a dialog on the text screen: its window with border and shadow, then the texts, group
 * frames, options, switches, sliders and commands inside it. OPEN_HOME must come before
 * CLOSE_HOME, since the ScreenSave record it fills is what CLOSE_HOME puts back. The SAY_ routines
 * take everything from the dialog description, so a change of state or focus shows once the
 * element is drawn again. Elements are numbered from 1, and a number outside the list draws
 * nothing.
 */
#include "dialog/dialog_window.h"

#include "console/saved_area.h"
#include "console/screen_cells.h"
#include "console/text_layout.h"
#include "device/pointer.h"
#include "dialog/colours.h"

namespace panel {
namespace {

constexpr char kLowerHalf = '\xDC';  // 220
constexpr char kUpperHalf = '\xDF';  // 223
constexpr char kDiamond = '\x04';
constexpr char kLeftArrow = '\x11';   // 17
constexpr char kRightArrow = '\x10';  // 16
constexpr char kTrack = '\xB1';       // 177
constexpr char kThumb = '\xDB';       // 219

// Window frame: blocks on the corners and sides, half blocks along the top
// and the bottom, blanks inside.
constexpr std::string_view kWindowEdges = "\xDB\xDF\xDB\xDB\xDB\xDC\xDB\xDB ";
// The slider's inner frame: its edges end in tees on the outer frame.
constexpr std::string_view kInnerFocused = "\xCB\xCD\xCB\xBA\xCA\xCD\xCA\xBA";
constexpr std::string_view kInnerPlain = "\xC2\xC4\xC2\xB3\xC1\xC4\xC1\xB3";

int background(const Dialog& d) { return d.P_HOME_COL; }

// Element i (from 1) of a description's list; none when i is outside it.
template <typename List>
auto* element(List& list, int i) {
  // The test for i < 1 comes first, so the casts to an unsigned type never see a negative number.
  return i < 1 || static_cast<std::size_t>(i) > list.size() ? nullptr : &list[static_cast<std::size_t>(i - 1)];
}

void window_frame(pc::Machine& m, int r1, int c1, int r2, int c2, int bg) {
  console::draw_frame(m, console::CellRect{r1, c1, r2, c2}, kWindowEdges, attr(7, bg));
}

void put_char(pc::Machine& m, int row, int column, char c, uint8_t attribute) {
  console::put_repeated(m, row, column, c, 1, attribute);
}

// An option or a switch: its box ("( )" or "[ ]") with the mark inside,
// then the label, lit when focused.
void marked_label(pc::Machine& m, int row, int column, std::string_view box, char mark, std::string_view label,
                  bool focused, int bg) {
  // The box is written with a blank inside and the mark goes over it in its own colour, so the
  // order matters. The label follows the three-character box directly, at column + 3.
  device::MOUSE_OFF(m);
  console::put_text(m, row, column, box, attr(0, bg));
  put_char(m, row, column + 1, mark, attr(14, bg));
  console::put_text(m, row, column + 3, label, focused ? attr(14, 4) : attr(7, bg));
  device::MOUSE_ON(m);
}

}  // namespace

int slider_cells(const Slider& s) {
  // (max - min + 1) / step + 0.9, whole part: in tenths to stay in integers.
  if (s.step <= 0) return 0;
  // Both ends of the range count, hence the + 1. For 0 to 10 in steps of 3, span is 11, 110 / 3
  // gives 36, and (36 + 9) / 10 gives 4 cells, for the values 0, 3, 6 and 9.
  const int span = s.maximum - s.minimum + 1;
  return (span * 10 / s.step + 9) / 10;
}

int slider_thumb(const Slider& s) {
  if (s.step <= 0) return 1;
  // With a minimum of 0 and a step of 3, the value 7 gives 7 / 3 + 1 = 3, the third cell. A value
  // between two steps stays on the lower one's cell.
  return (s.value - s.minimum) / s.step + 1;
}

}  // namespace panel

using panel::attr;

namespace panel {

// The screen is saved before anything is drawn, animation included. One record holds one window:
// opening a second into the same `s` overwrites the rectangle of the first, so nested windows need
// a record each.
void OPEN_HOME(pc::Machine& m, ScreenSave& s, int background, int r1, int c1, int r2, int c2,
               std::string_view title, bool animate, errors::Caller caller) {
  ACTIVE_ROUTINE("OPEN_HOME", caller);
  const int bg = background;

  // The rectangle must take in the shadow, which reaches row r2 + 1 and column c2 + 2. A window
  // from (5, 10) to (15, 50) saves (4, 9) to (16, 52).
  s.P_SS_R1 = static_cast<int16_t>(r1 - 1);
  s.P_SS_C1 = static_cast<int16_t>(c1 - 1);
  s.P_SS_R2 = static_cast<int16_t>(r2 + 1);
  s.P_SS_C2 = static_cast<int16_t>(c2 + 2);
  device::MOUSE_OFF(m);
  console::save_area(m, console::CellRect{s.P_SS_R1, s.P_SS_C1, s.P_SS_R2, s.P_SS_C2}, s.P_SS_DATA);

  if (animate) {
    // Columns 10 to 49 start at offset 20, which gives 30 and 29 and is skipped; the first frame
    // drawn is 29 to 29.
    panel::for_each_opening_frame(c1, c2, [&](panel::OpeningFrame f) {
      // A frame whose left column passes its right one is no frame yet.
      if (f.left <= f.right) panel::window_frame(m, r1, f.left, r2, f.right, bg);
    });
  }
  // The animation stops at offset 1, so the full-size frame is still to be drawn here, with or
  // without it.
  panel::window_frame(m, r1, c1, r2, c2, bg);
  const uint8_t shadow = attr(0, 0);
  // The shadow starts one row below the top and two columns in from the left, so that it looks
  // cast down and to the right.
  console::fill_cells(m, console::CellRect{r1 + 1, c2 + 1, r2 + 1, c2 + 2}, ' ', shadow);
  console::fill_cells(m, console::CellRect{r2 + 1, c1 + 2, r2 + 1, c2 + 2}, ' ', shadow);
  const int width = c2 - c1 + 1;
  // The title covers the top edge between the two corners. The width test also keeps width - 2
  // from turning into a huge unsigned number.
  if (width > 2) console::put_text(m, r1, c1 + 1, console::centred(title, static_cast<std::size_t>(width - 2)), attr(0, 7));
  device::MOUSE_ON(m);
}

void OPEN_HOME(panel::Context& c, int r1, int c1, int r2, int c2, std::string_view title, bool animate,
               errors::Caller caller) {
  OPEN_HOME(c.m, c.s.saved, c.s.dialog.P_HOME_COL, r1, c1, r2, c2, title, animate, caller);
}

void CLOSE_HOME(pc::Machine& m, ScreenSave& s, errors::Caller caller) {
  ACTIVE_ROUTINE("CLOSE_HOME", caller);
  device::MOUSE_OFF(m);
  console::restore_area(m, console::SavedArea{console::CellRect{s.P_SS_R1, s.P_SS_C1, s.P_SS_R2, s.P_SS_C2}, s.P_SS_DATA});
  device::MOUSE_ON(m);
}

void CLOSE_HOME(panel::Context& c, errors::Caller caller) { CLOSE_HOME(c.m, c.s.saved, caller); }

void SAY_TEXT(panel::Context& c, panel::Dialog& d, bool first) {
  device::MOUSE_OFF(c.m);
  for (int i = d.P_MIN_TEXT; i <= d.P_MAX_TEXT; ++i) {
    panel::TextLine* line = panel::element(d.A_TEXT, i);
    if (line == nullptr) continue;
    if (first) {
      // The offsets are added to the stored positions themselves, so `first` may be true only once
      // per description: row 2 with an offset of 5 becomes 7, and a second time 12.
      line->row = static_cast<int16_t>(line->row + d.P_RR1_TEXT);
      line->column = static_cast<int16_t>(line->column + d.P_CC1_TEXT);
    }
    console::put_text(c.m, line->row, line->column, line->text, line->colour);
  }
  device::MOUSE_ON(c.m);
}

void SAY_TABLE(panel::Context& c, const panel::Dialog& d, int t, bool focused) {
  const panel::Group* g = panel::element(d.A_TABLE, t);
  // A group with an empty title gets no frame at all, focused or not.
  if (g == nullptr || g->title.empty()) return;
  const int bg = panel::background(d);
  device::MOUSE_OFF(c.m);
  console::draw_frame(c.m, console::CellRect{g->top, g->left, g->bottom, g->right},
                      focused ? console::kDoubleFrame : console::kSingleFrame, attr(0, bg));
  console::put_text(c.m, g->top, g->left + 2, g->title, attr(11, bg));
  device::MOUSE_ON(c.m);
}

void SAY_OPTION(panel::Context& c, const panel::Dialog& d, int i, bool focused) {
  const panel::Option* o = panel::element(d.A_OPTION, i);
  if (o == nullptr) return;
  // The mark follows P_USE_OPTI, not the focus. When the choice moves, both the old and the new
  // option need drawing again.
  panel::marked_label(c.m, o->row, o->column, "( )", i == d.P_USE_OPTI ? panel::kDiamond : ' ', o->label, focused,
                      panel::background(d));
}

void SAY_SWITCH(panel::Context& c, const panel::Dialog& d, int i, bool focused) {
  const panel::Switch* sw = panel::element(d.A_SWITCH, i);
  if (sw == nullptr) return;
  panel::marked_label(c.m, sw->row, sw->column, "[ ]", sw->state == 1 ? 'Y' : ' ', sw->label, focused,
                      panel::background(d));
}

void SAY_ADJUST(panel::Context& c, const panel::Dialog& d, int i, bool focused) {
  const panel::Slider* a = panel::element(d.A_ADJUST, i);
  if (a == nullptr) return;
  pc::Machine& m = c.m;
  const int bg = panel::background(d);
  const uint8_t frame = focused ? attr(9, bg) : attr(0, bg);
  device::MOUSE_OFF(m);
  console::put_text(m, a->row, a->column, a->label, focused ? attr(14, 4) : attr(7, bg));
  console::draw_frame(m, console::CellRect{a->row - 1, a->left_edge, a->row + 1, a->right_edge},
                      focused ? console::kDoubleFrame : console::kSingleFrame, frame);
  // The inner frame shares its top and bottom rows with the outer one, so it must come second or
  // the outer edges would wipe out its tees. The arrows go into the one-column gaps left between
  // the two.
  console::draw_frame(m, console::CellRect{a->row - 1, a->left_edge + 2, a->row + 1, a->right_edge - 2},
                      focused ? panel::kInnerFocused : panel::kInnerPlain, frame);
  const uint8_t arrows = focused ? attr(7, bg) : attr(6, bg);
  panel::put_char(m, a->row, a->left_edge + 1, panel::kLeftArrow, arrows);
  panel::put_char(m, a->row, a->right_edge - 1, panel::kRightArrow, arrows);
  console::put_text(m, a->row - 2, a->left_edge + 1, a->low_caption, attr(10, bg));
  // The caption ends one column before the right edge: with the edge at 60 and three characters,
  // it fills 57 to 59.
  console::put_text(m, a->row - 2, a->right_edge - static_cast<int>(a->high_caption.size()), a->high_caption,
                    attr(10, bg));
  device::MOUSE_ON(m);
  SAY_SCALE(c, d, i);
}

void SAY_SCALE(panel::Context& c, const panel::Dialog& d, int i) {
  const panel::Slider* a = panel::element(d.A_ADJUST, i);
  if (a == nullptr) return;
  pc::Machine& m = c.m;
  const int bg = panel::background(d);
  device::MOUSE_OFF(m);
  // Drawing the whole track first erases the thumb's former place. Cell 1 lies at left_edge + 3,
  // just inside the inner frame, which is why the thumb counts from left_edge + 2.
  console::put_repeated(m, a->row, a->left_edge + 3, panel::kTrack, panel::slider_cells(*a), attr(0, bg));
  panel::put_char(m, a->row, a->left_edge + 2 + panel::slider_thumb(*a), panel::kThumb, attr(14, bg));
  if (a->value_text != nullptr) {
    const auto text = a->value_text(a->value);
    // Centres the text between the edges: for edges 20 and 60 and four characters, 20 + 36 / 2 + 1
    // = 39.
    const int column = a->left_edge + (a->right_edge - a->left_edge - static_cast<int>(text.size())) / 2 + 1;
    console::put_text(m, a->row - 2, column, text, attr(15, bg));
  }
  device::MOUSE_ON(m);
}

void ALL_SCALE(panel::Context& c, panel::Dialog& d, int i) {
  const panel::Slider* source = panel::element(d.A_ADJUST, i);
  if (source == nullptr) return;
  const int16_t value = source->value;
  for (int k = d.P_MIN_ADJU; k <= d.P_MAX_ADJU; ++k) {
    panel::Slider* slider = panel::element(d.A_ADJUST, k);
    if (slider == nullptr) continue;
    // The value is copied without a check against this slider's own minimum and maximum, so the
    // sliders need to share one range.
    slider->value = value;
    SAY_SCALE(c, d, k);
  }
}

void SAY_COMMAN(panel::Context& c, const panel::Dialog& d, int i, bool focused) {
  const panel::Command* k = panel::element(d.A_COMMAND, i);
  if (k == nullptr) return;
  const int bg = panel::background(d);
  device::MOUSE_OFF(c.m);
  console::put_text(c.m, k->row, k->column, console::centred(k->label, static_cast<std::size_t>(d.P_LEN_COMM)),
                    focused ? attr(14, 4) : attr(9, 6));
  // The shadow is half a cell high: a lower half block to the right of the label, and upper half
  // blocks on the row below, one column further right.
  panel::put_char(c.m, k->row, k->column + d.P_LEN_COMM, panel::kLowerHalf, attr(0, bg));
  console::put_repeated(c.m, k->row + 1, k->column + 1, panel::kUpperHalf, d.P_LEN_COMM, attr(0, bg));
  device::MOUSE_ON(c.m);
}

void KEY_COMMAN(panel::Context& c, const panel::Dialog& d, int i) {
  const panel::Command* k = panel::element(d.A_COMMAND, i);
  if (k == nullptr) return;
  const int bg = panel::background(d);
  device::MOUSE_OFF(c.m);
  // Blanks the column the label moves away from. With a length of 10 at column 20, the label now
  // fills 21 to 30, covering the half block at 30. SAY_COMMAN writes all these cells again, so
  // calling it is enough to release the command.
  panel::put_char(c.m, k->row, k->column, ' ', attr(0, bg));
  console::put_text(c.m, k->row, k->column + 1,
                    console::centred(k->label, static_cast<std::size_t>(d.P_LEN_COMM)), attr(14, 4));
  console::put_repeated(c.m, k->row + 1, k->column + 1, ' ', d.P_LEN_COMM, attr(0, bg));
  device::MOUSE_ON(c.m);
}

}  // namespace panel
