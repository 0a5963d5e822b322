// PADCALIB.EXE ends with a check trailer written at build time
// (dos/check_trailer.cmake): "CRC=" and the CRC-32 of the executable before
// it, in 8 hex digits. DOS loads only the image its header gives and never
// reads the trailer; PADCONF.EXE reads both before it starts the program, as
// DOS would start a cut or damaged file all the same, and the PC then
// hangs inside it. The image of a sound file must then carry the layout
// word of PADCONF's hand-over record in its LayoutMark
// (dos/calibration_handoff.h), at the start of the data segment its header
// gives: a program of another build, or another program, is refused before
// a row's mode is set for it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "pc/machine.h"

namespace dos {

inline constexpr std::array<char, 4> kCheckTrailerTag{'C', 'R', 'C', '='};
inline constexpr std::size_t kCheckTrailerBytes = kCheckTrailerTag.size() + 8;
// The part of an MZ header that gives the image's length.
inline constexpr std::size_t kExeLengthBytes = 6;
// The part that gives where the data segment starts as well: the header's
// paragraphs and SS.
inline constexpr std::size_t kExeHeaderBytes = 16;

// CRC-32 (the common reflected one, polynomial EDB88320h), over bytes that
// come in parts.
class Crc32 {
 public:
  void add(std::span<const uint8_t> bytes);
  uint32_t value() const { return ~register_; }

 private:
  uint32_t register_ = 0xFFFFFFFF;
};

// The length of the image an MZ header describes ("MZ", the bytes in the
// last 512-byte page and the count of pages); nothing for any other start.
std::optional<uint32_t> exe_image_bytes(std::span<const uint8_t, kExeLengthBytes> header);

// The check value of a trailer; nothing when the bytes are not one.
std::optional<uint32_t> read_check_trailer(std::span<const uint8_t, kCheckTrailerBytes> trailer);

enum class ProgramCheck : uint8_t {
  kCannotOpen,  // no such file, or DOS refuses it: EXEC would fail the same way
  kDamaged,     // not an MZ executable of its image's length and a trailer the image matches, or a read failed
  kForeign,     // sound, but no layout mark where the data segment starts: not a calibration program
  kOtherBuild,  // sound, with the layout mark of another build
  kSound,       // sound, with the layout mark of `layout`
};

// The check of the file at `path`, which must carry `layout`.
ProgramCheck check_program_file(pc::Machine& m, std::string_view path, uint16_t layout);

}  // namespace dos
