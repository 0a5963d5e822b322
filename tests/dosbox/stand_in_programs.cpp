#include "tests/dosbox/stand_in_programs.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <span>

#include "dos/calibration_program_check.h"

namespace dosbox_test {

namespace {

void put_word(Bytes& b, size_t at, unsigned value) {
  b[at] = static_cast<unsigned char>(value);
  b[at + 1] = static_cast<unsigned char>(value >> 8);
}

}  // namespace

Bytes with_check_trailer(Bytes exe) {
  dos::Crc32 crc;
  crc.add(exe);
  char digits[9];
  std::snprintf(digits, sizeof digits, "%08X", static_cast<unsigned>(crc.value()));
  for (char c : dos::kCheckTrailerTag) exe.push_back(static_cast<unsigned char>(c));
  for (int i = 0; i < 8; ++i) exe.push_back(static_cast<unsigned char>(digits[i]));
  return exe;
}

Bytes small_exe(const Bytes& code) {
  constexpr unsigned kHeaderBytes = 32, kStackParagraphs = 0x20;
  Bytes exe(kHeaderBytes + code.size(), 0);
  const unsigned file_bytes = kHeaderBytes + static_cast<unsigned>(code.size());
  exe[0] = 'M';
  exe[1] = 'Z';
  put_word(exe, 2, file_bytes % 512);
  put_word(exe, 4, (file_bytes + 511) / 512);
  put_word(exe, 8, kHeaderBytes / 16);
  put_word(exe, 10, kStackParagraphs);
  put_word(exe, 12, kStackParagraphs);
  put_word(exe, 14, 0);                                                            // SS: the load segment
  put_word(exe, 16, (static_cast<unsigned>(code.size()) + 15) / 16 * 16 + kStackParagraphs * 16);  // SP
  put_word(exe, 24, 0x1C);
  std::copy(code.begin(), code.end(), exe.begin() + kHeaderBytes);
  return exe;
}

Bytes foreign_stand_in(uint8_t status) { return with_check_trailer(small_exe({0xB8, status, 0x4C, 0xCD, 0x21})); }

}  // namespace dosbox_test
