/*
 * Converts between the 32-byte file image and the port entries, and moves that image between disk
 * and memory. Reading only fills s.file_bytes; decode_ports must run afterwards to bring A_DATA up
 * to date. Writing builds a fresh image from A_DATA and A_INFO, so the IRQ table has to be loaded
 * before a write.
 */
#include "portsetup/data_file.h"

#include <algorithm>

#include "pc/dos_calls.h"

namespace portsetup {

namespace {

constexpr std::size_t kIrqByte = 3;

std::span<const uint8_t> record(const FileImage& image, std::size_t port) {
  return std::span<const uint8_t>(image).subspan(port * kRecordBytes, kRecordBytes);
}

}  // namespace

void decode_ports(State& s) {
  for (std::size_t port = 0; port < kPorts; ++port) {
    const std::span<const uint8_t> r = record(s.file_bytes, port);
    PortEntry& e = s.A_DATA[port];
    e.address = BIN2HEX(TwoBytes{r[0], r[1]});
    e.label = static_cast<char>(r[2]);
    e.irq = r[kIrqByte];
    std::copy_n(r.begin() + kIrqByte, e.bytes_as_read.size(), e.bytes_as_read.begin());
  }
}

FileImage encode_ports(const State& s) {
  FileImage image{};
  auto out = image.begin();
  for (const PortEntry& e : s.A_DATA) {
    const TwoBytes address = HEX2BIN(e.address);
    out = std::copy(address.begin(), address.end(), out);
    *out++ = static_cast<uint8_t>(e.label);
    // The sign is tested before the cast, since a negative IRQ would become a huge index. IRQ 4
    // writes 04 EF 0C 21 20; an IRQ of 16 or more writes the five bytes saved by decode_ports.
    const bool in_table = e.irq >= 0 && static_cast<std::size_t>(e.irq) < s.A_INFO.size();
    const IrqRow& tail = in_table ? s.A_INFO[static_cast<std::size_t>(e.irq)] : e.bytes_as_read;
    out = std::copy(tail.begin(), tail.end(), out);
  }
  return image;
}

ReadOutcome read_data_file(Context& c) {
  const pc::DosResult opened = pc::dos_open(c.m, P_COMX_INI, pc::kOpenRead);
  if (!opened.ok()) return ReadOutcome::kCannotOpen;
  const auto handle = static_cast<uint16_t>(opened.value);
  const pc::DosResult got = pc::dos_read(c.m, handle, c.s.file_bytes);
  pc::dos_close(c.m, handle);
  // The count is compared too, because DOS reports a read cut short by the end of the file as a
  // success.
  return got.ok() && got.value == c.s.file_bytes.size() ? ReadOutcome::kRead : ReadOutcome::kTooShort;
}

pc::ReplaceOutcome write_data_file(Context& c) {
  std::array<char, P_COMX_INI.size() + pc::kTemporaryPathExtra> name{};
  const std::string_view temporary = pc::temporary_path(P_COMX_INI, name);
  const FileImage image = encode_ports(c.s);
  return pc::replace_file(c.m, P_COMX_INI, temporary, image);
}

}  // namespace portsetup
