// The command tail of a DOS test tool split at blanks, word by word, with
// decimal numbers read as they come.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "dos/command_tail.h"
#include "pc/machine.h"

namespace dos {

class CommandWords {
 public:
  explicit CommandWords(pc::Machine& m) : rest_(command_tail(m, text_)) {}
  std::string_view next() {
    while (!rest_.empty() && blank(rest_.front())) rest_.remove_prefix(1);
    size_t n = 0;
    while (n < rest_.size() && !blank(rest_[n])) ++n;
    const std::string_view word(rest_.data(), n);
    rest_.remove_prefix(n);
    return word;
  }
  std::optional<uint16_t> number() {
    const std::string_view w = next();
    if (w.empty()) return std::nullopt;
    uint32_t n = 0;
    for (char c : w) {
      if (c < '0' || c > '9' || n > 6553) return std::nullopt;
      n = n * 10 + static_cast<uint32_t>(c - '0');
    }
    if (n > 0xFFFF) return std::nullopt;
    return static_cast<uint16_t>(n);
  }

 private:
  static bool blank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

  std::array<char, 128> text_{};
  std::string_view rest_;  // in text_: the words not read yet
};

}  // namespace dos
