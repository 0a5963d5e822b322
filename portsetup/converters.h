// The converters between the data file's bytes and the texts the screen and
// the form work with. Hexadecimal digits are read by their place in
// "123456789ABCDEF" (1 to 15); anything else, "0", lower-case letters and
// blanks included, reads as 0. Texts are first trimmed of blanks and then
// filled out with "0" in front or cut to their last digits.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "console/fixed_text.h"
#include "console/text_layout.h"

namespace portsetup {

// Two bytes, low byte first: a base address as the data file holds it.
using TwoBytes = std::array<uint8_t, 2>;
using HexDigits = console::FixedText<4>;

constexpr int hex_digit_value(char c) {
  constexpr std::string_view kDigits = "123456789ABCDEF";
  const std::size_t at = kDigits.find(c);
  return at == std::string_view::npos ? 0 : static_cast<int>(at) + 1;
}

// Up to 2 hexadecimal digits to the byte with that value.
constexpr uint8_t HEX2CHR(std::string_view s) {
  const auto digits = console::right_part<2>(console::trimmed(s), '0', 2);
  return static_cast<uint8_t>(16 * hex_digit_value(digits.view()[0]) + hex_digit_value(digits.view()[1]));
}

// Up to 4 hexadecimal digits to the value's two bytes, low byte first.
constexpr TwoBytes HEX2BIN(std::string_view s) {
  const auto digits = console::right_part<4>(console::trimmed(s), '0', 4);
  const std::string_view d = digits.view();
  const int value = 4096 * hex_digit_value(d[0]) + 256 * hex_digit_value(d[1]) + 16 * hex_digit_value(d[2]) +
                    hex_digit_value(d[3]);
  return TwoBytes{static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8)};
}

// Up to 8 binary digits to the byte with that value. Each character counts
// with its digit value (0 for anything that is not a digit), so a "2" adds
// twice its place; the sum is kept to its low byte.
constexpr uint8_t BIN2CHR(std::string_view s) {
  const auto digits = console::right_part<8>(console::trimmed(s), '0', 8);
  int sum = 0;
  for (char c : digits.view()) sum = 2 * sum + (c >= '0' && c <= '9' ? c - '0' : 0);
  return static_cast<uint8_t>(sum);
}

// Two bytes, low byte first, to four upper-case hexadecimal digits, the most
// significant first.
constexpr HexDigits BIN2HEX(TwoBytes b) {
  constexpr std::string_view kDigits = "0123456789ABCDEF";
  const unsigned value = b[0] + 256u * b[1];
  HexDigits out;
  for (int shift = 12; shift >= 0; shift -= 4) out.append(kDigits[(value >> shift) & 0xF]);
  return out;
}

}  // namespace portsetup
