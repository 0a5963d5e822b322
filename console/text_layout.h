// Texts fitted to a width of cells: centred, padded, trimmed. A text longer
// than the width is cut at its end, as a screen field would cut it. The
// fitting routines are out of line: called from many places, a copy of each
// loop at every call would cost the DOS program's code segment dearly.
#pragma once

#include <cstddef>
#include <string_view>

#include "console/fixed_text.h"

namespace console {

inline constexpr std::size_t kScreenColumns = 80;
using ScreenLine = FixedText<kScreenColumns>;

// `text` in the middle of `width` blanks; an odd blank left over goes to the right.
ScreenLine centred(std::string_view text, std::size_t width);

// `text` followed by blanks up to `width`.
ScreenLine padded(std::string_view text, std::size_t width);

ScreenLine repeated(char c, std::size_t count);

// Blanks taken off both ends (blanks only: other characters stay).
constexpr std::string_view trimmed(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

// The last `count` characters of `fill` repeated in front of `text`: the
// text made `count` long by what stands before it, or cut to its end.
template <std::size_t N>
constexpr FixedText<N> right_part(std::string_view text, char fill, std::size_t count) {
  FixedText<N> out;
  if (text.size() >= count) return out.append(text.substr(text.size() - count));
  out.append_repeated(fill, count - text.size()).append(text);
  return out;
}

}  // namespace console
