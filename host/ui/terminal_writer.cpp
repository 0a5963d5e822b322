#include "host/ui/terminal_writer.h"

#include "host/ui/terminal_utf8.h"

namespace host {
namespace {

// The writer never sends a control character, whatever a frame holds.
char32_t printable(char32_t ch) { return (ch < 0x20 || (ch >= 0x7F && ch < 0xA0)) ? U' ' : ch; }

size_t utf8_size(char32_t ch) {
  std::string bytes;
  append_utf8(bytes, printable(ch));
  return bytes.size();
}

}  // namespace

TerminalWriter::TerminalWriter(ColourDepth depth)
    : depth_(depth == ColourDepth::automatic ? ColourDepth::palette256 : depth) {}

TerminalWriter::Pen TerminalWriter::pen_for(const TerminalCell& cell) const {
  if (cell.plain) {
    Pen pen;
    if (cell.inverse) pen.style.reverse = true, pen.plain = false;
    return pen;
  }
  const uint64_t pair = static_cast<uint64_t>(cell.fg.r) << 40 | static_cast<uint64_t>(cell.fg.g) << 32 |
                        static_cast<uint64_t>(cell.fg.b) << 24 | static_cast<uint64_t>(cell.bg.r) << 16 |
                        static_cast<uint64_t>(cell.bg.g) << 8 | cell.bg.b;
  auto found = styles_.find(pair);
  if (found == styles_.end()) {
    // A picture in a graphics mode brings many pairs; the table is kept small.
    if (styles_.size() >= 4096) styles_.clear();
    found = styles_.emplace(pair, cell_style(depth_, cell.fg, cell.bg)).first;
  }
  Pen pen{found->second, cell.blink, false};
  pen.style.reverse ^= cell.inverse;
  return pen;
}

char32_t TerminalWriter::shown(const TerminalCell& cell, const Pen& pen) {
  return pen.style.hidden ? U' ' : printable(cell.ch);
}

void TerminalWriter::set_pen(std::string& out, const Pen& pen) {
  if (pen_ && *pen_ == pen) return;
  if (pen.plain) {
    out += "\x1b[0m";
    pen_ = pen;
    return;
  }
  // From the default colours everything must be set; from known colours
  // only what differs. Two colours may share a palette entry, so it is the
  // parameters that are compared, not the RGB values. An empty colour is
  // the terminal's own (no colours at all).
  const bool from_default = !pen_ || pen_->plain;
  const Pen before = from_default ? Pen{} : *pen_;
  const CellStyle& now = pen.style;
  std::string params = pen_ ? "" : "0;";
  if (before.style.fg != now.fg) params += (now.fg.empty() ? "39" : now.fg) + ';';
  if (before.style.bg != now.bg) params += (now.bg.empty() ? "49" : now.bg) + ';';
  if (before.style.bold != now.bold) params += now.bold ? "1;" : "22;";
  if (before.style.reverse != now.reverse) params += now.reverse ? "7;" : "27;";
  if (before.blink != pen.blink) params += pen.blink ? "5;" : "25;";
  pen_ = pen;
  if (params.empty()) return;  // a plain cell's look with colours left as they are
  params.pop_back();
  out += "\x1b[" + params + 'm';
}

void TerminalWriter::move_to(std::string& out, const TerminalFrame& frame, CellPos to) {
  const std::string move = cursor_move(cursor_, to);
  // A short run of cells already shown in the current colours is cheaper to
  // write again than to jump over.
  if (cursor_ && cursor_->row == to.row && cursor_->col < to.col && pen_) {
    size_t cost = 0;
    bool same_pen = true;
    for (int col = cursor_->col; col < to.col && same_pen && cost < move.size(); ++col) {
      same_pen = pen_for(frame.at(to.row, col)) == *pen_;
      cost += utf8_size(shown(frame.at(to.row, col), *pen_));
    }
    if (same_pen && cost < move.size()) {
      for (int col = cursor_->col; col < to.col; ++col) append_utf8(out, shown(frame.at(to.row, col), *pen_));
      cursor_ = to;
      return;
    }
  }
  out += move;
  cursor_ = to;
}

void TerminalWriter::put(std::string& out, const TerminalFrame& frame, CellPos at) {
  const TerminalCell& cell = frame.at(at.row, at.col);
  move_to(out, frame, at);
  const Pen pen = pen_for(cell);
  set_pen(out, pen);
  append_utf8(out, shown(cell, pen));
  // Past the last column terminals differ (pending wrap), so the place is
  // taken as unknown and the next move is absolute.
  if (at.col + 1 < frame.cols) {
    cursor_ = CellPos{at.row, at.col + 1};
  } else {
    cursor_.reset();
  }
}

void TerminalWriter::show_cursor(std::string& out, bool shown) {
  if (cursor_shown_ == shown) return;
  out += shown ? "\x1b[?25h" : "\x1b[?25l";
  cursor_shown_ = shown;
}

std::string TerminalWriter::render(const TerminalFrame& next) {
  std::string out;
  if (!valid_ || next.cols != shown_.cols || next.rows != shown_.rows) {
    // Clear in the default colours; the blank frame then stands for what the
    // terminal shows, so blank cells of the new frame cost nothing.
    out += "\x1b[0m\x1b[H\x1b[2J";
    shown_ = TerminalFrame(next.cols, next.rows);
    pen_ = Pen{};
    cursor_ = CellPos{0, 0};
    cursor_shown_.reset();  // said again after a full redraw, in case the terminal was reset
    valid_ = true;
  }

  for (int row = 0; row < next.rows; ++row) {
    int first = -1, last = -1;
    for (int col = 0; col < next.cols; ++col) {
      if (next.at(row, col) != shown_.at(row, col)) {
        if (first < 0) first = col;
        last = col;
      }
    }
    if (first < 0) continue;
    // The cursor would flicker across the screen while cells are drawn.
    show_cursor(out, false);
    for (int col = first; col <= last; ++col) {
      if (next.at(row, col) == shown_.at(row, col)) continue;
      put(out, next, CellPos{row, col});
      shown_.at(row, col) = next.at(row, col);
    }
  }

  const bool cursor_inside = next.cursor_row >= 0 && next.cursor_row < next.rows && next.cursor_col >= 0 &&
                             next.cursor_col < next.cols;
  if (next.cursor_visible && cursor_inside) {
    move_to(out, next, CellPos{next.cursor_row, next.cursor_col});
    show_cursor(out, true);
  } else {
    show_cursor(out, false);
  }
  shown_.cursor_visible = next.cursor_visible;
  shown_.cursor_row = next.cursor_row;
  shown_.cursor_col = next.cursor_col;
  return out;
}

}  // namespace host
