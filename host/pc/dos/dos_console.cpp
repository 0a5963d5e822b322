/*
 * Sends a write to the teletype byte by byte, then whole to the sink, skipping whichever of them
 * is unset.
 */
#include "host/pc/dos/dos_console.h"

#include <string_view>

#include "host/pc/dos/console_sink.h"

namespace host {

void DosConsole::write(int handle, std::span<const uint8_t> bytes) {
  if (bytes.empty()) return;
  if (tty_) {
    for (uint8_t b : bytes) tty_(b);
  }
  if (sink_) sink_->console_out(handle, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

}  // namespace host
