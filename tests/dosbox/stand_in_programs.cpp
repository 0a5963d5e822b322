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

Bytes small_exe(const Bytes& code, std::optional<uint16_t> layout) {
  constexpr unsigned kHeaderBytes = 32, kStackParagraphs = 0x20;
  const unsigned code_paragraphs = (static_cast<unsigned>(code.size()) + 15) / 16;
  Bytes image = code;
  // SS and SP (the stack's top above the code, or above the mark), and the
  // paragraphs DOS must give beyond the image for the stack.
  unsigned ss = 0, sp = (code_paragraphs + kStackParagraphs) * 16, extra = kStackParagraphs;
  if (layout) {
    image.resize(code_paragraphs * 16);
    for (char c : dos::kLayoutMarkTag) image.push_back(static_cast<unsigned char>(c));
    image.push_back(static_cast<unsigned char>(*layout));
    image.push_back(static_cast<unsigned char>(*layout >> 8));
    ss = code_paragraphs, sp = (1 + kStackParagraphs) * 16, extra = kStackParagraphs + 1;
  }
  std::array<unsigned char, kHeaderBytes> header{};
  const unsigned file_bytes = kHeaderBytes + static_cast<unsigned>(image.size());
  header[0] = 'M';
  header[1] = 'Z';
  put_word(header, 2, file_bytes % 512);
  put_word(header, 4, (file_bytes + 511) / 512);
  put_word(header, 8, kHeaderBytes / 16);
  put_word(header, 10, extra);
  put_word(header, 12, extra);
  put_word(header, 14, ss);
  put_word(header, 16, sp);
  put_word(header, 24, 0x1C);
  Bytes exe(header.begin(), header.end());
  for (unsigned char b : image) exe.push_back(b);
  return exe;
}

std::optional<uint16_t> layout_word(const Bytes& exe) {
  if (exe.size() < 16) return std::nullopt;
  const auto word = [&](size_t at) { return static_cast<unsigned>(exe[at] | exe[at + 1] << 8); };
  const size_t at = (word(8) + word(14)) * 16;
  if (exe.size() < at + sizeof(dos::LayoutMark) ||
      !std::equal(dos::kLayoutMarkTag.begin(), dos::kLayoutMarkTag.end(), exe.begin() + static_cast<std::ptrdiff_t>(at)))
    return std::nullopt;
  return static_cast<uint16_t>(word(at + offsetof(dos::LayoutMark, layout)));
}

Bytes marking_stand_in(uint8_t status, uint16_t layout) {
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
  return with_check_trailer(small_exe(code, layout));
}

Bytes foreign_stand_in(uint8_t status, std::optional<uint16_t> layout) {
  return with_check_trailer(small_exe({0xB8, status, 0x4C, 0xCD, 0x21}, layout));
}

Bytes vesa_mode_counter() {
  return small_exe({
      0xB8, 0x40, 0x00,                    // mov ax, 40h
      0x8E, 0xC0,                          // mov es, ax
      0x26, 0xC6, 0x06, 0xF0, 0x00, 0x00,  // mov byte es:[F0h], 0
      0xB8, 0x10, 0x35,                    // mov ax, 3510h: INT 10h's vector into ES:BX
      0xCD, 0x21,                          // int 21h
      0x2E, 0x89, 0x1E, 0x47, 0x00,        // mov cs:[old], bx
      0x2E, 0x8C, 0x06, 0x49, 0x00,        // mov cs:[old+2], es
      0x0E,                                // push cs
      0x1F,                                // pop ds
      0xBA, 0x2C, 0x00,                    // mov dx, handler
      0xB8, 0x10, 0x25,                    // mov ax, 2510h: INT 10h to DS:DX
      0xCD, 0x21,                          // int 21h
      0xBA, 0x30, 0x00,                    // mov dx, 30h paragraphs (the PSP and the code)
      0xB8, 0x00, 0x31,                    // mov ax, 3100h: stay resident
      0xCD, 0x21,                          // int 21h
      // handler (2Ch):
      0x3D, 0x02, 0x4F,                    // cmp ax, 4F02h
      0x75, 0x11,                          // jne chain
      0x84, 0xFF,                          // test bh, bh: a standard mode (03h) is no VESA mode
      0x74, 0x0D,                          // je chain
      0x1E,                                // push ds
      0x50,                                // push ax
      0xB8, 0x40, 0x00,                    // mov ax, 40h
      0x8E, 0xD8,                          // mov ds, ax
      0xFE, 0x06, 0xF0, 0x00,              // inc byte [F0h]
      0x58,                                // pop ax
      0x1F,                                // pop ds
      // chain (42h):
      0x2E, 0xFF, 0x2E, 0x47, 0x00,        // jmp far cs:[old]
      // old (47h):
      0x00, 0x00, 0x00, 0x00,
  });
}

Bytes vesa_mode_count() {
  return small_exe({
      0xB8, 0x40, 0x00,        // mov ax, 40h
      0x8E, 0xC0,              // mov es, ax
      0x26, 0xA0, 0xF0, 0x00,  // mov al, es:[F0h]
      0xB4, 0x4C,              // mov ah, 4Ch
      0xCD, 0x21,              // int 21h
  });
}

}  // namespace dosbox_test
