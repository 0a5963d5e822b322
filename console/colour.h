// Colours in the programs' notation, turned into text-mode attributes once,
// at compile time where the text is a constant.
//
// A colour is "foreground/background". Each side is made of the letters
// B (blue), G (green) and R (red), which add up (BG cyan, RB magenta, GR
// brown), W (white, all three) or N (black, none). "+" anywhere makes the
// foreground bright and "*" anywhere makes it blink. A side left out is
// black. A colour set is up to five colours separated by commas: standard,
// enhanced, border, background, unselected.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace console {

inline constexpr uint8_t kBrightBit = 0x08;
inline constexpr uint8_t kBlinkBit = 0x80;

namespace detail {

constexpr uint8_t colour_bits(std::string_view side) {
  uint8_t bits = 0;
  for (char c : side) {
    switch (c) {
      case 'B': case 'b': bits |= 1; break;
      case 'G': case 'g': bits |= 2; break;
      case 'R': case 'r': bits |= 4; break;
      case 'W': case 'w': bits |= 7; break;
      default: break;  // N, blanks, '+' and '*' add no colour
    }
  }
  return bits;
}

}  // namespace detail

// The attribute of one colour: background in bits 4-6, foreground in bits
// 0-2, bright in bit 3, blink in bit 7.
constexpr uint8_t colour(std::string_view text) {
  const std::size_t slash = text.find('/');
  const std::string_view fore = text.substr(0, slash);
  const std::string_view back = slash == std::string_view::npos ? std::string_view() : text.substr(slash + 1);
  uint8_t attribute = static_cast<uint8_t>(detail::colour_bits(fore) | (detail::colour_bits(back) << 4));
  if (text.find('+') != std::string_view::npos) attribute |= kBrightBit;
  if (text.find('*') != std::string_view::npos) attribute |= kBlinkBit;
  return attribute;
}

// The colours a form or a message box is drawn in.
struct ColourSet {
  uint8_t standard = colour("W/N");
  uint8_t enhanced = colour("N/W");   // the field or button being worked on
  uint8_t border = colour("N/N");
  uint8_t background = colour("N/N");
  uint8_t unselected = colour("N/W"); // the other fields
  friend constexpr bool operator==(const ColourSet&, const ColourSet&) = default;
};

inline constexpr ColourSet kDefaultColours{};

// A colour set from its text; colours left out keep their default, except
// that a missing unselected colour follows the enhanced one.
constexpr ColourSet colour_set(std::string_view text) {
  ColourSet set;
  std::array<uint8_t*, 5> slots{&set.standard, &set.enhanced, &set.border, &set.background, &set.unselected};
  bool unselected_given = false;
  std::size_t index = 0;
  while (index < slots.size()) {
    const std::size_t comma = text.find(',');
    const std::string_view part = text.substr(0, comma);
    if (!part.empty()) {
      *slots[index] = colour(part);
      if (index == 4) unselected_given = true;
    }
    if (comma == std::string_view::npos) break;
    text.remove_prefix(comma + 1);
    ++index;
  }
  if (!unselected_given) set.unselected = set.enhanced;
  return set;
}

}  // namespace console
