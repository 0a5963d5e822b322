// DOS services at INT 21h as the programs use them: files, console handles
// and the end of the program. Paths go to DOS as ASCIIZ text in a scratch
// buffer; data moves through scratch buffers as well, so the same code runs
// against the emulated PC and a real one.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "pc/machine.h"

namespace pc {

// DOS error codes the programs look at.
inline constexpr uint16_t kDosFileNotFound = 2;
inline constexpr uint16_t kDosPathNotFound = 3;
inline constexpr uint16_t kDosAccessDenied = 5;
inline constexpr uint16_t kDosFileExists = 80;
// Reported by these wrappers, not by DOS: a path that cannot be passed on
// (longer than DOS paths go, or holding a byte 0).
inline constexpr uint16_t kDosBadPath = 0xFFFF;

// Standard handles every program starts with.
inline constexpr uint16_t kStdOut = 1;
inline constexpr uint16_t kStdErr = 2;

// Open modes (AL of AH=3Dh).
inline constexpr uint8_t kOpenRead = 0;
inline constexpr uint8_t kOpenWrite = 1;
inline constexpr uint8_t kOpenReadWrite = 2;

// Seek origins (AL of AH=42h).
inline constexpr uint8_t kSeekFromStart = 0;
inline constexpr uint8_t kSeekFromCurrent = 1;
inline constexpr uint8_t kSeekFromEnd = 2;

// The outcome of one service: `value` is the handle, byte count or file
// position; `error` is the DOS error code when the carry flag came back set.
struct DosResult {
  uint32_t value = 0;
  uint16_t error = 0;

  constexpr bool ok() const { return error == 0; }
};

// Longest path passed to DOS, without the terminating 0.
inline constexpr uint16_t kMaxDosPath = 127;

DosResult dos_open(Machine& m, std::string_view path, uint8_t mode);
DosResult dos_create(Machine& m, std::string_view path, uint16_t attributes = 0);
// Makes a file only where there is no entry of that name (AH=5Bh, DOS 3
// up); an existing one fails with kDosFileExists and is left as it is.
DosResult dos_create_new(Machine& m, std::string_view path);
// Reads and writes larger than one scratch buffer go in several calls and
// stop at the first short count.
DosResult dos_read(Machine& m, uint16_t handle, std::span<uint8_t> to);
DosResult dos_write(Machine& m, uint16_t handle, std::span<const uint8_t> from);
DosResult dos_seek(Machine& m, uint16_t handle, int32_t offset, uint8_t origin);
DosResult dos_close(Machine& m, uint16_t handle);
// The attributes of a file (AX=4300h); bit 0 is read-only.
inline constexpr uint16_t kReadOnlyAttribute = 0x01;
DosResult dos_attributes(Machine& m, std::string_view path);
// Writes what DOS holds of the file out to the disk (AH=68h, DOS 3.3 up);
// a DOS without the call answers "invalid function", which costs nothing.
DosResult dos_commit(Machine& m, uint16_t handle);
DosResult dos_delete(Machine& m, std::string_view path);
DosResult dos_rename(Machine& m, std::string_view from, std::string_view to);
// The full name of `path` as DOS resolves it (AH=60h, DOS 3 up), written to
// `out` (at least kMaxDosPath + 1 bytes); value: its length.
DosResult dos_true_name(Machine& m, std::string_view path, std::span<char> out);

// Ends the program with an exit status (AH=4Ch). DOS does not come back;
// on the host the call unwinds to the runner.
[[noreturn]] void dos_exit(Machine& m, uint8_t status);

}  // namespace pc
