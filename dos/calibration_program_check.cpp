/*
 * Judges a program file by reading it through DOS in blocks of at most 512 bytes. The header gives
 * the image's length, the file must be exactly that long plus the trailer, and the CRC over the
 * image must equal the trailer's value. Only then does the layout word count, so a damaged file is
 * never judged by its mark.
 */
#include "dos/calibration_program_check.h"

#include "dos/calibration_handoff.h"
#include "pc/dos_calls.h"

namespace dos {

namespace {

// The CRC of each 4-bit value: two steps a byte, from a table of 64 bytes.
constexpr std::array<uint32_t, 16> kNibbleCrc = [] {
  std::array<uint32_t, 16> table{};
  for (uint32_t n = 0; n < 16; ++n) {
    uint32_t c = n;
    for (int k = 0; k < 4; ++k) c = c & 1 ? c >> 1 ^ 0xEDB88320 : c >> 1;
    table[n] = c;
  }
  return table;
}();

uint16_t word_at(std::span<const uint8_t> bytes, std::size_t at) {
  return static_cast<uint16_t>(bytes[at] | bytes[at + 1] << 8);
}

}  // namespace

void Crc32::add(std::span<const uint8_t> bytes) {
  uint32_t r = register_;
  for (uint8_t b : bytes) {
    r ^= b;
    // The low four bits go first, as the CRC is reflected; the second step takes the byte's high
    // four.
    r = r >> 4 ^ kNibbleCrc[r & 15];
    r = r >> 4 ^ kNibbleCrc[r & 15];
  }
  register_ = r;
}

std::optional<uint32_t> exe_image_bytes(std::span<const uint8_t, kExeLengthBytes> header) {
  if (header[0] != 'M' || header[1] != 'Z') return std::nullopt;
  const uint16_t last = word_at(header, 2), pages = word_at(header, 4);
  if (pages == 0 || last >= 512) return std::nullopt;
  // A last count of 0 means a full page. With 3 pages and 100 bytes in the last: 1536 - 412 =
  // 1124.
  return static_cast<uint32_t>(pages) * 512 - (last == 0 ? 0 : 512 - last);
}

std::optional<uint32_t> read_check_trailer(std::span<const uint8_t, kCheckTrailerBytes> trailer) {
  for (std::size_t i = 0; i < kCheckTrailerTag.size(); ++i)
    if (trailer[i] != static_cast<uint8_t>(kCheckTrailerTag[i])) return std::nullopt;
  uint32_t value = 0;
  for (std::size_t i = kCheckTrailerTag.size(); i < kCheckTrailerBytes; ++i) {
    const uint8_t c = trailer[i];
    uint32_t digit;
    if (c >= '0' && c <= '9') digit = c - '0';
    else if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
    else return std::nullopt;
    // Eight digits fill the 32 bits exactly, the highest first; lower-case digits are refused
    // above.
    value = value << 4 | digit;
  }
  return value;
}

ProgramCheck check_program_file(pc::Machine& m, std::string_view path, uint16_t layout) {
  const pc::DosResult opened = pc::dos_open(m, path, pc::kOpenRead);
  if (!opened.ok()) return ProgramCheck::kCannotOpen;
  const auto handle = static_cast<uint16_t>(opened.value);
  bool matches = false;
  std::array<uint8_t, 512> block;
  // The position DOS returns for the end is the file's length.
  const pc::DosResult end = pc::dos_seek(m, handle, 0, pc::kSeekFromEnd);
  const pc::DosResult got = pc::dos_seek(m, handle, 0, pc::kSeekFromStart);
  std::optional<uint32_t> image;
  uint32_t data = 0;  // where the data segment starts: the header's paragraphs and SS
  if (end.ok() && got.ok() &&
      pc::dos_read(m, handle, std::span(block).first(kExeHeaderBytes)).value == kExeHeaderBytes) {
    image = exe_image_bytes(std::span(block).first<kExeLengthBytes>());
    // SS counts from the end of the header: 2 header paragraphs and SS 100h give (2 + 256) * 16 =
    // 4128.
    data = (static_cast<uint32_t>(word_at(block, 8)) + word_at(block, 14)) * 16;
  }
  // The rewind is needed because the CRC covers the header too, which has just been read.
  if (image && end.value == *image + kCheckTrailerBytes && pc::dos_seek(m, handle, 0, pc::kSeekFromStart).ok()) {
    Crc32 crc;
    uint32_t left = *image;
    while (left > 0) {
      const std::size_t n = left < block.size() ? left : block.size();
      // A short or failed read leaves `left` above 0, so the trailer is not read and the file
      // counts as damaged.
      if (pc::dos_read(m, handle, std::span(block).first(n)).value != n) break;
      crc.add(std::span(block).first(n));
      left -= static_cast<uint32_t>(n);
    }
    std::optional<uint32_t> stored;
    // No seek here: after the whole image the file position is at the trailer.
    if (left == 0 && pc::dos_read(m, handle, std::span(block).first(kCheckTrailerBytes)).value == kCheckTrailerBytes)
      stored = read_check_trailer(std::span(block).first<kCheckTrailerBytes>());
    matches = stored && *stored == crc.value();
  }
  // The image is what its trailer says: its layout mark, where the data
  // segment starts (within the image, or there is none).
  ProgramCheck check = matches ? ProgramCheck::kForeign : ProgramCheck::kDamaged;
  constexpr std::size_t kMark = sizeof(LayoutMark);
  // The bound keeps the mark from being read out of the trailer; if it or a read fails, kForeign
  // stands.
  if (matches && data + kMark <= *image &&
      pc::dos_seek(m, handle, static_cast<int32_t>(data), pc::kSeekFromStart).ok() &&
      pc::dos_read(m, handle, std::span(block).first(kMark)).value == kMark) {
    bool tagged = true;
    for (std::size_t i = 0; i < kLayoutMarkTag.size(); ++i)
      tagged &= block[i] == static_cast<uint8_t>(kLayoutMarkTag[i]);
    if (tagged)
      check = word_at(block, offsetof(LayoutMark, layout)) == layout ? ProgramCheck::kSound : ProgramCheck::kOtherBuild;
  }
  pc::dos_close(m, handle);
  return check;
}

}  // namespace dos
