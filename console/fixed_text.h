// Text of a fixed capacity for the programs' strings: no heap, and what does
// not fit is cut off at the end, as a fixed screen field would cut it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace console {

template <std::size_t N>
class FixedText {
 public:
  constexpr FixedText() = default;
  constexpr FixedText(std::string_view text) { append(text); }  // NOLINT: texts convert freely

  constexpr FixedText& assign(std::string_view text) {
    size_ = 0;
    return append(text);
  }
  constexpr FixedText& append(std::string_view text) {
    for (char c : text) append(c);
    return *this;
  }
  constexpr FixedText& append(char c) {
    if (size_ < N) data_[size_++] = c;
    return *this;
  }
  constexpr FixedText& append_repeated(char c, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) append(c);
    return *this;
  }
  // A decimal number without leading blanks, "-" first when negative.
  constexpr FixedText& append_number(int32_t value) {
    char digits[11] = {};
    std::size_t n = 0;
    uint32_t magnitude = value < 0 ? 0u - static_cast<uint32_t>(value) : static_cast<uint32_t>(value);
    do {
      digits[n++] = static_cast<char>('0' + magnitude % 10);
      magnitude /= 10;
    } while (magnitude != 0);
    if (value < 0) append('-');
    while (n > 0) append(digits[--n]);
    return *this;
  }
  constexpr FixedText& operator+=(std::string_view text) { return append(text); }

  // Keeps at most `length` characters.
  constexpr void truncate(std::size_t length) {
    if (length < size_) size_ = static_cast<uint16_t>(length);
  }
  constexpr void clear() { size_ = 0; }

  constexpr std::string_view view() const { return std::string_view(data_.data(), size_); }
  constexpr operator std::string_view() const { return view(); }  // NOLINT: used as text everywhere
  constexpr const char* data() const { return data_.data(); }
  constexpr std::size_t size() const { return size_; }
  constexpr bool empty() const { return size_ == 0; }
  static constexpr std::size_t capacity() { return N; }

  friend constexpr bool operator==(const FixedText& a, std::string_view b) { return a.view() == b; }

 private:
  std::array<char, N> data_{};
  uint16_t size_ = 0;
};

}  // namespace console
