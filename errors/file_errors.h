// Error records for the program's own file operations.
#pragma once

#include <cstdint>
#include <string_view>

#include "state/error_record.h"

namespace errors {

// An open or a read of `file` that DOS refused with `os_code`. Both can be
// repeated, and both can go on without the file's contents.
constexpr ErrorRecord file_error(Generic operation, std::string_view file, uint16_t os_code) {
  ErrorRecord e;
  e.generic = operation;
  e.subsystem = "FILE";
  e.subcode = operation == Generic::kOpen ? 1 : 2;
  e.description = operation == Generic::kOpen ? "Open error" : "Read error";
  e.file_name = file;
  e.os_code = os_code;
  e.can_retry = true;
  e.can_default = true;
  return e;
}

}  // namespace errors
