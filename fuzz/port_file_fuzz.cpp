// The serial-port data file, read through DOS as the program reads it:
// whatever it holds, the file written back keeps each port's address and
// label as read, and an IRQ the table has no row for keeps its bytes.
#include <algorithm>
#include <cstdint>
#include <memory>

#include "fuzz/one_file_machine.h"
#include "portsetup/data_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static auto machine = std::make_unique<fuzz::OneFileMachine>();
  machine->set_file(std::span<const uint8_t>(data, size));
  auto state = std::make_unique<portsetup::State>();
  portsetup::Context c{*machine, *state};

  const portsetup::ReadOutcome read = portsetup::read_data_file(c);
  if ((read == portsetup::ReadOutcome::kRead) != (size >= portsetup::P_COMX_LEN)) __builtin_trap();
  if (read != portsetup::ReadOutcome::kRead) return 0;
  portsetup::decode_ports(*state);
  const portsetup::FileImage image = portsetup::encode_ports(*state);
  for (size_t port = 0; port < portsetup::kPorts; ++port) {
    const size_t at = port * portsetup::kRecordBytes;
    if (!std::equal(image.begin() + at, image.begin() + at + 3, data + at)) __builtin_trap();
    if (data[at + 3] >= state->A_INFO.size() && !std::equal(image.begin() + at + 3, image.begin() + at + 8, data + at + 3))
      __builtin_trap();
  }
  return 0;
}
