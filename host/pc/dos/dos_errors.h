// DOS error codes as INT 21h returns them in AX with the carry flag set, and
// the result shape the DOS parts pass back to the dispatcher.
#pragma once

#include <cstdint>

namespace host {

enum class DosError : uint16_t {
  kNone = 0,
  kInvalidFunction = 1,
  kFileNotFound = 2,
  kPathNotFound = 3,
  kTooManyOpenFiles = 4,
  kAccessDenied = 5,
  kInvalidHandle = 6,
  kInvalidAccess = 12,
  kInvalidDrive = 15,
  kSeekError = 25,
  kFileExists = 80,
};

// A call's outcome: an error, or a value (a handle, a byte count, a file
// position, attributes) when `error` is kNone.
struct DosResult {
  DosError error = DosError::kNone;
  uint32_t value = 0;

  static DosResult fail(DosError e) { return DosResult{e, 0}; }
  static DosResult ok(uint32_t v) { return DosResult{DosError::kNone, v}; }
  bool is_ok() const { return error == DosError::kNone; }
};

}  // namespace host
