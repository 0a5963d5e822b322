// Small executables the tests put in PADCALIB.EXE's place: MZ files with the
// check trailer PADCONF reads before it starts the program and, when asked,
// the layout mark it reads at the start of their data segment; one that
// marks the hand-over record as PADCALIB does and one that does not. And a
// pair that counts the VESA mode sets of a session.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace dosbox_test {

using Bytes = std::vector<unsigned char>;

// `exe` and its check trailer: "CRC=" and the CRC-32 of `exe` in 8 hex digits.
Bytes with_check_trailer(Bytes exe);
// An MZ executable of `code` (started at its first byte, DS and ES at the
// PSP) with a stack of its own, without a trailer. With `layout`, its data
// segment (SS) starts after the code with a layout mark of that word;
// without, SS is the code's segment.
Bytes small_exe(const Bytes& code, std::optional<uint16_t> layout = std::nullopt);
// The word of the layout mark at the start of an executable's data segment,
// as PADCONF reads it; nothing when there is none.
std::optional<uint16_t> layout_word(const Bytes& exe);
// Reads the hand-over record's far address from the command tail as
// PADCALIB does, writes the run mark into it and ends with `status`; it
// carries the layout mark of `layout`.
Bytes marking_stand_in(uint8_t status, uint16_t layout);
// Ends with `status` and touches nothing; a layout mark only when given.
Bytes foreign_stand_in(uint8_t status, std::optional<uint16_t> layout = std::nullopt);

// Stays resident on INT 10h and counts the calls that set a VESA mode (AX
// 4F02h, BX 100h or more) in the byte at 0040:00F0, the BIOS data area's
// bytes for programs to talk through, which it clears first.
Bytes vesa_mode_counter();
// Ends with the count as its exit status.
Bytes vesa_mode_count();

}  // namespace dosbox_test
