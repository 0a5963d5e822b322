#include "tests/dosbox/stand_in_programs.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdio>
#include <span>

#include "dos/calibration_handoff.h"
#include "dos/calibration_program_check.h"

namespace dosbox_test {

namespace {

template <size_t N>
void put_word(std::array<unsigned char, N>& b, size_t at, unsigned value) {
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
  std::array<unsigned char, kHeaderBytes> header{};
  const unsigned file_bytes = kHeaderBytes + static_cast<unsigned>(code.size());
  header[0] = 'M';
  header[1] = 'Z';
  put_word(header, 2, file_bytes % 512);
  put_word(header, 4, (file_bytes + 511) / 512);
  put_word(header, 8, kHeaderBytes / 16);
  put_word(header, 10, kStackParagraphs);
  put_word(header, 12, kStackParagraphs);
  put_word(header, 14, 0);                                                            // SS: the load segment
  put_word(header, 16, (static_cast<unsigned>(code.size()) + 15) / 16 * 16 + kStackParagraphs * 16);  // SP
  put_word(header, 24, 0x1C);
  Bytes exe(header.begin(), header.end());
  exe.resize(kHeaderBytes + code.size());
  std::copy(code.begin(), code.end(), exe.begin() + kHeaderBytes);
  return exe;
}

Bytes marking_stand_in(uint8_t status) {
  const unsigned mark = offsetof(dos::CalibrationHandoff, run_mark);
  const auto m = [](size_t i) { return static_cast<unsigned char>(dos::kRunMark[i]); };
  const auto lo = [](unsigned v) { return static_cast<unsigned char>(v); };
  const auto hi = [](unsigned v) { return static_cast<unsigned char>(v >> 8); };
  const Bytes code{
      0xBE, 0x82, 0x00,                                           // mov si, 82h: the tail's first digit
      0xE8, 0x1B, 0x00,                                           // call hex4
      0x8E, 0xC0,                                                 // mov es, ax
      0x46,                                                       // inc si: past the colon
      0xE8, 0x15, 0x00,                                           // call hex4
      0x89, 0xC7,                                                 // mov di, ax
      0x26, 0xC7, 0x85, lo(mark), hi(mark), m(0), m(1),           // mov word es:[di+mark], ...
      0x26, 0xC7, 0x85, lo(mark + 2), hi(mark + 2), m(2), m(3),   // mov word es:[di+mark+2], ...
      0xB8, status, 0x4C,                                         // mov ax, 4Cxxh
      0xCD, 0x21,                                                 // int 21h
      // hex4: four upper-case hex digits at DS:SI into AX
      0x31, 0xDB,                                                 // xor bx, bx
      0xB9, 0x04, 0x00,                                           // mov cx, 4
      0xAC,                                                       // lodsb
      0x2C, 0x30,                                                 // sub al, '0'
      0x3C, 0x09,                                                 // cmp al, 9
      0x76, 0x02,                                                 // jbe +2
      0x2C, 0x07,                                                 // sub al, 7
      0xC1, 0xE3, 0x04,                                           // shl bx, 4
      0x08, 0xC3,                                                 // or bl, al
      0xE2, 0xF0,                                                 // loop lodsb
      0x89, 0xD8,                                                 // mov ax, bx
      0xC3,                                                       // ret
  };
  return with_check_trailer(small_exe(code));
}

Bytes foreign_stand_in(uint8_t status) { return with_check_trailer(small_exe({0xB8, status, 0x4C, 0xCD, 0x21})); }

}  // namespace dosbox_test
