/*
 * Converts a panel direction code to words and back through one table of bits, so both directions
 * share the same spelling. Writing walks the table in its order; parsing splits the text and ORs
 * in the bit each part names, so order and repeats do not matter.
 */
#include "tools/settings/panel_direction_text.h"

#include <array>

#include "tools/settings/value_matching.h"

namespace settings_tool {

namespace {

struct DirectionBit {
  int bit;
  std::string_view words;
};

// In the order the driver applies them: the exchange first.
constexpr std::array<DirectionBit, 3> kBits{{{4, "axes exchanged"}, {1, "X mirrored"}, {2, "Y mirrored"}}};

}  // namespace

std::string panel_direction_words(int code) {
  if (code < 0 || code > 7) return "Unknown value " + std::to_string(code);
  if (code == 0) return "normal";
  std::string words;
  // Code 5 is 4 + 1 and gives "axes exchanged, X mirrored".
  for (const DirectionBit& b : kBits) {
    if ((code & b.bit) == 0) continue;
    if (!words.empty()) words += ", ";
    words += b.words;
  }
  return words;
}

std::optional<int> parse_panel_direction_words(std::string_view words) {
  int code = 0;
  bool any = false;
  std::size_t start = 0;
  // The `<=` gives the empty piece after a final separator its own pass: "X mirrored," leaves
  // start at 11, equal to the size, and is refused.
  while (start <= words.size()) {
    std::size_t end = words.find_first_of(",+", start);
    if (end == std::string_view::npos) end = words.size();
    const std::string part = folded(words.substr(start, end - start));
    start = end + 1;
    if (part.empty()) return std::nullopt;
    any = true;
    // Adds no bits and does not exclude others, so "normal+X mirrored" gives 1.
    if (part == "normal") continue;
    if (part == "exchanged") {
      code |= 4;
      continue;
    }
    bool known = false;
    for (const DirectionBit& b : kBits) {
      if (part == folded(b.words)) {
        code |= b.bit;
        known = true;
      }
    }
    if (!known) return std::nullopt;
  }
  if (!any) return std::nullopt;
  return code;
}

}  // namespace settings_tool
