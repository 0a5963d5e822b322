/*
 * Fits text to a width by cutting its end and filling the rest with blanks, or repeats one
 * character.
 */
#include "console/text_layout.h"

namespace console {

ScreenLine centred(std::string_view text, std::size_t width) {
  const std::size_t used = text.size() < width ? text.size() : width;
  // Halving rounds down: 4 characters in width 7 get 1 blank before and 2 after.
  const std::size_t left = (width - used) / 2;
  ScreenLine line;
  line.append_repeated(' ', left).append(text.substr(0, used)).append_repeated(' ', width - used - left);
  return line;
}

ScreenLine padded(std::string_view text, std::size_t width) {
  const std::size_t used = text.size() < width ? text.size() : width;
  ScreenLine line(text.substr(0, used));
  line.append_repeated(' ', width - used);
  return line;
}

ScreenLine repeated(char c, std::size_t count) {
  ScreenLine line;
  line.append_repeated(c, count);
  return line;
}

}  // namespace console
