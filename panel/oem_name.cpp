#include "panel/oem_name.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "errors/error_system.h"
#include "errors/file_errors.h"
#include "pc/dos_calls.h"

namespace panel {

void LOAD_LOGO(panel::Context& c, errors::Caller caller) {
  ACTIVE_ROUTINE("LOAD_LOGO", caller);
  std::array<char, panel::kOemNameBytes> bytes{};
  // Each pass opens and reads the file once; a failure the user answers
  // with Retry starts again from the open, and Default keeps the name.
  for (;;) {
    const pc::DosResult opened = pc::dos_open(c.m, panel::P_OEM_FILE, pc::kOpenRead);
    // A file that is missing, cannot be opened or cannot be read keeps the
    // name; a failure made for tests of the handler goes to the handler.
    if (!opened.ok()) {
      if (!c.m.failed_for_tests()) return;
      const errors::ErrorRecord e = errors::file_error(errors::Generic::kOpen, panel::P_OEM_FILE, opened.error);
      if (errors::raise(c, e).retry()) continue;
      return;
    }
    const auto handle = static_cast<uint16_t>(opened.value);
    const pc::DosResult got =
        pc::dos_read(c.m, handle, std::span<uint8_t>(reinterpret_cast<uint8_t*>(bytes.data()), bytes.size()));
    const bool read_failed_for_tests = !got.ok() && c.m.failed_for_tests();
    pc::dos_close(c.m, handle);
    if (!got.ok()) {
      if (!read_failed_for_tests) return;
      const errors::ErrorRecord e = errors::file_error(errors::Generic::kRead, panel::P_OEM_FILE, got.error);
      if (errors::raise(c, e).retry()) continue;
      return;
    }
    std::string_view line(bytes.data(), got.value);
    line = line.substr(0, std::min(line.find('\r'), line.find('\n')));
    if (!line.empty()) c.s.P_OEM_NAME.assign(line);
    return;
  }
}

}  // namespace panel
