// The 32-byte data file: four records of 8 bytes, one per port. Bytes 0-1
// hold the base address (low byte first), byte 2 the port's label, byte 3
// the IRQ; bytes 4-7 are the interrupt-controller values of that IRQ and are
// rebuilt from the IRQ table whenever the file is written.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "pc/file_replace.h"
#include "portsetup/context.h"

namespace portsetup {

using FileImage = std::array<uint8_t, P_COMX_LEN>;

// A_DATA from the records (only bytes 0 to 3 count; 3 to 7 are kept as read).
void decode_ports(State& s);
// The file image from A_DATA: each address, label, and the IRQ table's row
// for the IRQ; an IRQ the table has no row for keeps the record's bytes 3 to
// 7 as they were read.
FileImage encode_ports(const State& s);

enum class ReadOutcome { kRead, kCannotOpen, kTooShort };
// Reads the first 32 bytes of the data file into s.file_bytes; a longer file
// is fine, its further bytes are not read.
ReadOutcome read_data_file(Context& c);

// Rewrites the data file with the image of A_DATA, safely: the old file
// stays whole until the new one is complete (pc/file_replace.h).
pc::ReplaceOutcome write_data_file(Context& c);

}  // namespace portsetup
