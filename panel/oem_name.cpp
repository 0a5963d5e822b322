#include "panel/oem_name.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "pc/dos_calls.h"

void LOAD_LOGO(panel::Context& c) {
  const pc::DosResult opened = pc::dos_open(c.m, panel::P_OEM_FILE, pc::kOpenRead);
  if (!opened.ok()) return;
  const auto handle = static_cast<uint16_t>(opened.value);
  std::array<char, panel::kOemNameBytes> bytes{};
  const pc::DosResult got =
      pc::dos_read(c.m, handle, std::span<uint8_t>(reinterpret_cast<uint8_t*>(bytes.data()), bytes.size()));
  pc::dos_close(c.m, handle);
  if (!got.ok()) return;
  std::string_view line(bytes.data(), got.value);
  line = line.substr(0, std::min(line.find('\r'), line.find('\n')));
  if (!line.empty()) c.s.P_OEM_NAME.assign(line);
}
