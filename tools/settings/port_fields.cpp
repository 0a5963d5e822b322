/*
 * Decodes the serial-port file by running the portsetup code on a throwaway State and copies each
 * of the four decoded entries into a PortView. Since the views hold copies, they outlive the
 * State, which is freed on return.
 */
#include "tools/settings/port_fields.h"

#include <algorithm>
#include <memory>

#include "host/base/cp437.h"
#include "host/ui/terminal_utf8.h"
#include "portsetup/data_file.h"
#include "portsetup/irq_table.h"
#include "portsetup/screen.h"

namespace settings_tool {

namespace {

// The value bar's characters as the PC's screen shows them (a label byte
// 07h is a dot there, not a bell in the terminal).
std::string screen_characters(std::string_view text) {
  std::string out;
  for (char c : text) host::append_utf8(out, host::cp437_to_unicode(static_cast<uint8_t>(c)));
  return out;
}

}  // namespace

std::array<PortView, 4> read_ports(std::span<const uint8_t, portsetup::P_COMX_LEN> bytes) {
  auto state = std::make_unique<portsetup::State>();
  std::copy(bytes.begin(), bytes.end(), state->file_bytes.begin());
  state->A_INFO = portsetup::kIrqTable;
  portsetup::decode_ports(*state);

  std::array<PortView, 4> ports{};
  for (std::size_t i = 0; i < ports.size(); ++i) {
    const portsetup::PortEntry& e = state->A_DATA[i];
    PortView& p = ports[i];
    p.port = static_cast<int>(i + 1);
    p.label = e.label;
    p.address = std::string(e.address.view());
    p.irq = e.irq;
    p.text = screen_characters(portsetup::port_text(*state, p.port).view());
    p.irq_known = e.irq >= 0 && static_cast<std::size_t>(e.irq) < portsetup::kIrqLines;
    // Skips the entry's first byte, which leaves the bytes after the IRQ.
    std::copy(e.bytes_as_read.begin() + 1, e.bytes_as_read.end(), p.controller_bytes.begin());
    // irq_known comes first to keep an IRQ outside the table from being used as an index; such a
    // port is therefore reported as not matching.
    p.controller_bytes_match = p.irq_known && e.bytes_as_read == portsetup::kIrqTable[static_cast<std::size_t>(e.irq)];
  }
  return ports;
}

}  // namespace settings_tool
