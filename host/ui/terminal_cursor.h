// Cursor movement in the terminal with as few bytes as possible.
#pragma once

#include <optional>
#include <string>

namespace host {

struct CellPos {
  int row = 0, col = 0;  // from 0
  friend bool operator==(const CellPos&, const CellPos&) = default;
};

// The shortest sequence that takes the cursor from `from` to `to`: nothing,
// CR, BS, a relative move (CUU/CUD/CUF/CUB), a column or row jump (CHA/VPA),
// or an absolute move (CUP) when the position is unknown or that is shorter.
// Never LF, which scrolls at the bottom and may be expanded by the tty.
std::string cursor_move(std::optional<CellPos> from, CellPos to);

}  // namespace host
