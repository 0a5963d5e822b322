// The serial-port file's four ports as PORTCONF reads and shows them
// (portsetup/): address, label character and IRQ, and whether the
// interrupt-controller bytes after the IRQ are the ones PORTCONF writes.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "portsetup/identity.h"

namespace settings_tool {

struct PortView {
  int port = 0;          // 1-4, in file order
  char label = ' ';      // shown after "COM"
  std::string address;   // four upper-case hexadecimal digits
  int irq = 0;
  std::string text;      // PORTCONF's value bar, in UTF-8: "COM1 PORT=03F8h IRQ=4 "
  bool irq_known = true;  // IRQ 0-15: the controller bytes are rebuilt from it
  bool controller_bytes_match = true;  // bytes 4-7 are those of the IRQ
  std::array<uint8_t, 4> controller_bytes{};
};

std::array<PortView, 4> read_ports(std::span<const uint8_t, portsetup::P_COMX_LEN> bytes);

}  // namespace settings_tool
