/*
 * Draws, saves and restores text cells straight in video memory, at the place and size the BIOS
 * data area gives. Each such call reads the layout afresh, clips every row to the screen with
 * visible and moves what is left as one block of character and attribute pairs. Texts, fills and
 * frames all end in write_row. Clearing and scrolling go through the BIOS scroll call instead.
 */
#include "console/screen_cells.h"
#include "pc/bios_data.h"
#include "pc/interrupts.h"

#include <algorithm>
#include <array>

namespace console {

namespace {

using pc::kVideo;
constexpr pc::FarPtr kBdaMode = pc::bda::kVideoMode;
constexpr pc::FarPtr kBdaColumns = pc::bda::kColumns;
constexpr pc::FarPtr kBdaPageStart = pc::bda::kPageStart;
constexpr pc::FarPtr kBdaLastRow = pc::bda::kLastRow;
constexpr uint16_t kColourTextSegment = 0xB800;
constexpr uint16_t kMonoTextSegment = 0xB000;
constexpr uint8_t kMonoMode = 7;

// Widest row the BIOS can describe: 255 columns.
constexpr std::size_t kMaxRowBytes = 255 * kBytesPerCell;

using pc::peek16;

// Where the cells of the page on show begin.
pc::FarPtr page_origin(pc::Machine& m) {
  // Mode 7 keeps its cells at segment B000h, the colour text modes at B800h; the page start is a
  // byte offset within that segment.
  const uint16_t segment = m.peek8(kBdaMode) == kMonoMode ? kMonoTextSegment : kColourTextSegment;
  return pc::FarPtr{segment, peek16(m, kBdaPageStart)};
}

// Where the cells begin and how wide a row is, taken together once per call so that all its rows
// agree.
struct Layout {
  pc::FarPtr origin;
  ScreenSize size;

  pc::FarPtr cell(int row, int column) const {
    // Two bytes a cell: on 80 columns, row 2 column 5 is (160 + 5) * 2 = 330 bytes past the
    // origin.
    return origin + static_cast<uint16_t>((row * size.columns + column) * static_cast<int>(kBytesPerCell));
  }
};

Layout layout(pc::Machine& m) { return Layout{page_origin(m), screen_size(m)}; }

// The part of a row from `column` on, `count` cells long, that lies on the
// screen: its first column and its length (0 when none of it does).
struct Span {
  int first = 0, count = 0;
};

// Column -3 with count 10 gives first 0 and count 7. A row off the screen or a count of 0 or less
// gives an empty span.
Span visible(const Layout& l, int row, int column, int count) {
  if (row < 0 || row >= l.size.rows || count <= 0) return {};
  const int first = std::max(column, 0);
  const int last = std::min(column + count, l.size.columns);  // one past
  return last > first ? Span{first, last - first} : Span{};
}

// An empty `text` means `c` in every cell; otherwise `text` must hold at least `count` characters,
// since it is indexed without a check.
void write_row(pc::Machine& m, const Layout& l, int row, int column, int count, char c, uint8_t attribute,
               std::string_view text) {
  const Span s = visible(l, row, column, count);
  if (s.count == 0) return;
  std::array<uint8_t, kMaxRowBytes> bytes{};
  for (int i = 0; i < s.count; ++i) {
    // Cells cut off at the left are skipped in the text too: with column -3 the first cell shown
    // takes character 3.
    const int from = s.first - column + i;  // position in the text
    bytes[static_cast<std::size_t>(i) * 2] = static_cast<uint8_t>(text.empty() ? c : text[static_cast<std::size_t>(from)]);
    bytes[static_cast<std::size_t>(i) * 2 + 1] = attribute;
  }
  m.write(l.cell(row, s.first), std::span<const uint8_t>(bytes.data(), static_cast<std::size_t>(s.count) * 2));
}

// Pins a value to the byte range instead of letting it wrap: -1 becomes 0, not 255.
uint8_t clamp_byte(int value) { return static_cast<uint8_t>(std::clamp(value, 0, 255)); }

// INT 10h AH=06h takes the corners in CX and DX and the attribute for the blanked rows in BH; AL =
// 0 blanks the whole region.
void bios_scroll_up(pc::Machine& m, const CellRect& rect, int lines, uint8_t attribute) {
  if (rect.cells() == 0) return;
  pc::Regs r;
  r.set_ah(0x06);
  r.set_al(clamp_byte(lines));
  r.set_bh(attribute);
  r.set_ch(clamp_byte(rect.top));
  r.set_cl(clamp_byte(rect.left));
  r.set_dh(clamp_byte(rect.bottom));
  r.set_dl(clamp_byte(rect.right));
  m.intr(kVideo, r);
}

}  // namespace

ScreenSize screen_size(pc::Machine& m) {
  ScreenSize size;
  const uint16_t columns = peek16(m, kBdaColumns);
  const uint8_t last_row = m.peek8(kBdaLastRow);
  // A width of 0 or above 255 is not believed and the default stays. The limit also keeps a row
  // within write_row's buffer.
  if (columns != 0 && columns <= 255) size.columns = columns;
  // The BIOS stores the number of the last row, so 24 means 25 rows; 0 leaves the default.
  if (last_row != 0) size.rows = last_row + 1;
  return size;
}

CellRect whole_screen(pc::Machine& m) {
  const ScreenSize size = screen_size(m);
  return CellRect{0, 0, size.rows - 1, size.columns - 1};
}

void put_text(pc::Machine& m, int row, int column, std::string_view text, uint8_t attribute) {
  if (text.empty()) return;
  // The cap keeps the length within an int.
  write_row(m, layout(m), row, column, static_cast<int>(std::min<std::size_t>(text.size(), 1024)), ' ', attribute,
            text);
}

void put_repeated(pc::Machine& m, int row, int column, char c, int count, uint8_t attribute) {
  write_row(m, layout(m), row, column, count, c, attribute, {});
}

void fill_cells(pc::Machine& m, const CellRect& rect, char c, uint8_t attribute) {
  const Layout l = layout(m);
  for (int row = rect.top; row <= rect.bottom; ++row) write_row(m, l, row, rect.left, rect.columns(), c, attribute, {});
}

// `edges` runs clockwise from the top left corner: corner, top, corner, right, corner, bottom,
// corner, left. A ninth character, if given, fills the inside; without it the inside is left as it
// was. Fewer than eight draw nothing.
void draw_frame(pc::Machine& m, const CellRect& rect, std::string_view edges, uint8_t attribute) {
  if (edges.size() < 8 || rect.cells() == 0) return;
  const Layout l = layout(m);
  const int inner = rect.columns() - 2;
  const auto row_of = [&](int row, char first, char middle, char last) {
    write_row(m, l, row, rect.left, 1, first, attribute, {});
    if (inner > 0) write_row(m, l, row, rect.left + 1, inner, middle, attribute, {});
    if (rect.columns() > 1) write_row(m, l, row, rect.right, 1, last, attribute, {});
  };
  row_of(rect.top, edges[0], edges[1], edges[2]);
  for (int row = rect.top + 1; row < rect.bottom; ++row) {
    write_row(m, l, row, rect.left, 1, edges[7], attribute, {});
    if (edges.size() > 8 && inner > 0) write_row(m, l, row, rect.left + 1, inner, edges[8], attribute, {});
    if (rect.columns() > 1) write_row(m, l, row, rect.right, 1, edges[3], attribute, {});
  }
  // A frame one row high has its top edge alone.
  if (rect.rows() > 1) row_of(rect.bottom, edges[6], edges[5], edges[4]);
}

// Each row has a slot of the full rectangle width in the buffer, on the screen or not, so
// restore_cells finds it by the same sum. Cells off the screen are stored as zeros: with left -2
// and 10 columns, the first 4 of the 20 bytes stay 0 and 16 are read.
bool save_cells(pc::Machine& m, const CellRect& rect, std::span<uint8_t> to) {
  if (to.size() < rect.bytes()) return false;
  const Layout l = layout(m);
  const auto width = static_cast<std::size_t>(rect.columns()) * kBytesPerCell;
  for (int row = rect.top; row <= rect.bottom; ++row) {
    std::span<uint8_t> line = to.subspan(static_cast<std::size_t>(row - rect.top) * width, width);
    const Span s = visible(l, row, rect.left, rect.columns());
    std::fill(line.begin(), line.end(), uint8_t{0});
    if (s.count == 0) continue;
    m.read(l.cell(row, s.first), line.subspan(static_cast<std::size_t>(s.first - rect.left) * kBytesPerCell,
                                              static_cast<std::size_t>(s.count) * kBytesPerCell));
  }
  return true;
}

// `rect` must be the one given to save_cells, as the buffer does not record it. The same clipping
// passes over the bytes of cells off the screen.
bool restore_cells(pc::Machine& m, const CellRect& rect, std::span<const uint8_t> from) {
  if (from.size() < rect.bytes()) return false;
  const Layout l = layout(m);
  const auto width = static_cast<std::size_t>(rect.columns()) * kBytesPerCell;
  for (int row = rect.top; row <= rect.bottom; ++row) {
    const Span s = visible(l, row, rect.left, rect.columns());
    if (s.count == 0) continue;
    const std::span<const uint8_t> line = from.subspan(static_cast<std::size_t>(row - rect.top) * width, width);
    m.write(l.cell(row, s.first), line.subspan(static_cast<std::size_t>(s.first - rect.left) * kBytesPerCell,
                                               static_cast<std::size_t>(s.count) * kBytesPerCell));
  }
  return true;
}

void clear_region(pc::Machine& m, const CellRect& rect, uint8_t attribute) { bios_scroll_up(m, rect, 0, attribute); }

void scroll_region_up(pc::Machine& m, const CellRect& rect, int lines, uint8_t attribute) {
  // The BIOS blanks the whole region for 0 lines; no lines to move is no change.
  if (lines <= 0) return;
  // Asking for 10 lines in a region of 5 rows moves 5, which leaves it all blank.
  bios_scroll_up(m, rect, std::min(lines, rect.rows()), attribute);
}

}  // namespace console
