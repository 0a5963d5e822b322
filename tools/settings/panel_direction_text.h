// The panel direction code (byte 10) in words. The code is a set of bits:
// 4 the raw X and Y words are exchanged, then 1 raw X runs right to left
// and 2 raw Y runs bottom to top.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace settings_tool {

// "normal", or the bits set joined by ", ": "axes exchanged, X mirrored";
// a code above 7 is "Unknown value N".
std::string panel_direction_words(int code);
// A code from the words panel_direction_words writes, in any order and
// letter case, joined by "," or "+" ("exchanged" alone names bit 4 too).
std::optional<int> parse_panel_direction_words(std::string_view words);

}  // namespace settings_tool
