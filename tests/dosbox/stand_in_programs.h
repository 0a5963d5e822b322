// Small executables the tests put in PADCALIB.EXE's place: MZ files with the
// check trailer PADCONF reads before it starts the program, one that marks
// the hand-over record as PADCALIB does and one that does not.
#pragma once

#include <cstdint>
#include <vector>

namespace dosbox_test {

using Bytes = std::vector<unsigned char>;

// `exe` and its check trailer: "CRC=" and the CRC-32 of `exe` in 8 hex digits.
Bytes with_check_trailer(Bytes exe);
// An MZ executable of `code` (started at its first byte, DS and ES at the
// PSP) with a stack of its own, without a trailer.
Bytes small_exe(const Bytes& code);
// Reads the hand-over record's far address from the command tail as
// PADCALIB does, writes the run mark into it and ends with `status`.
Bytes marking_stand_in(uint8_t status);
// Ends with `status` and touches nothing.
Bytes foreign_stand_in(uint8_t status);

}  // namespace dosbox_test
