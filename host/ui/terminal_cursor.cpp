/*
 * Builds the candidate escape sequences as strings and keeps the shortest by byte count. Row and
 * column are worked out separately, joined, then compared with one absolute move. Positions here
 * count from 0 and the terminal's from 1, hence the + 1.
 */
#include "host/ui/terminal_cursor.h"

namespace host {
namespace {

// CSI n X, with n left out when it is 1 (the default of every move used here).
std::string csi(int n, char final) {
  std::string out = "\x1b[";
  if (n != 1) out += std::to_string(n);
  out += final;
  return out;
}

std::string absolute(CellPos to) {
  if (to.row == 0 && to.col == 0) return "\x1b[H";
  std::string out = "\x1b[" + std::to_string(to.row + 1);
  if (to.col != 0) out += ';' + std::to_string(to.col + 1);
  return out + 'H';
}

std::string shorter(const std::string& a, const std::string& b) { return b.size() < a.size() ? b : a; }

std::string horizontal(int from, int to) {
  if (from == to) return {};
  if (to == 0) return "\r";
  if (to == from - 1) return "\b";
  const std::string relative = to > from ? csi(to - from, 'C') : csi(from - to, 'D');
  // From column 50 to 4, ESC [46D takes five bytes and ESC [5G four, so the jump wins; a tie keeps
  // the relative move.
  return shorter(relative, csi(to + 1, 'G'));
}

std::string vertical(int from, int to) {
  if (from == to) return {};
  const std::string relative = to > from ? csi(to - from, 'B') : csi(from - to, 'A');
  return shorter(relative, csi(to + 1, 'd'));
}

}  // namespace

std::string cursor_move(std::optional<CellPos> from, CellPos to) {
  if (!from) return absolute(to);
  if (*from == to) return {};
  // The two parts can be joined because vertical moves keep the column.
  const std::string relative = vertical(from->row, to.row) + horizontal(from->col, to.col);
  return shorter(absolute(to), relative);
}

}  // namespace host
