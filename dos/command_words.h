// The command tail of a DOS test tool split at blanks, word by word, with
// decimal numbers read as they come.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "dos/real_mode_calls.h"
#include "pc/machine.h"

namespace dos {

class CommandWords {
 public:
  explicit CommandWords(pc::Machine& m) {
    const uint8_t length = m.peek8(pc::FarPtr{dos_psp_segment, 0x80});
    for (uint16_t i = 0; i < length && i < 127; ++i)
      text_[size_++] = static_cast<char>(m.peek8(pc::FarPtr{dos_psp_segment, static_cast<uint16_t>(0x81 + i)}));
  }
  std::string_view next() {
    while (at_ < size_ && (text_[at_] == ' ' || text_[at_] == '\t' || text_[at_] == '\r')) ++at_;
    const size_t start = at_;
    while (at_ < size_ && text_[at_] != ' ' && text_[at_] != '\t' && text_[at_] != '\r') ++at_;
    return std::string_view(text_.data() + start, at_ - start);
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
  std::array<char, 128> text_{};
  size_t size_ = 0, at_ = 0;
};

}  // namespace dos
