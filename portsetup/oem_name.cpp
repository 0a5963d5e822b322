/*
 * Reads the OEM name file once, cuts the bytes at the first CR or LF and keeps what stands before
 * it as the name. It has to run before the title is composed from P_OEM_NAME.
 */
#include "portsetup/oem_name.h"

#include <array>
#include <string_view>

#include "console/text_output.h"
#include "pc/dos_calls.h"

namespace portsetup {

void LOAD_LOGO(portsetup::Context& c) {
  const pc::DosResult opened = pc::dos_open(c.m, portsetup::P_OEM_FILE, pc::kOpenRead);
  if (!opened.ok()) return;
  const auto handle = static_cast<uint16_t>(opened.value);
  std::array<char, portsetup::kOemNameBytes> bytes{};
  const pc::DosResult got =
      pc::dos_read(c.m, handle, std::span<uint8_t>(reinterpret_cast<uint8_t*>(bytes.data()), bytes.size()));
  // Closed before the result is judged, so a failed or empty read gives the handle back too.
  pc::dos_close(c.m, handle);
  if (!got.ok() || got.value == 0) return;

  std::string_view line(bytes.data(), got.value);
  const std::size_t end = line.find_first_of("\r\n");
  if (end != std::string_view::npos) {
    console::write_line_break(c.m);
    console::write_text(c.m, line.substr(end, 1));
    line = line.substr(0, end);
  }
  if (!line.empty()) c.s.P_OEM_NAME.assign(line);
}

}  // namespace portsetup
