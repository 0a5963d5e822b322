// What the program's own code reports when one of its operations fails, and
// what the error handler answers.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace errors {

inline constexpr uint8_t kWarning = 1;
inline constexpr uint8_t kError = 2;  // anything above kWarning is an error

// The class of a failure.
enum class Generic : uint8_t {
  kNone = 0,
  kZeroDivision,
  kIndexOutsideList,
  kOpen,
  kRead,
};

// DOS error code of a file held open by another program.
inline constexpr uint16_t kSharingViolation = 32;

struct ErrorRecord {
  uint8_t severity = kError;
  Generic generic = Generic::kNone;
  std::optional<std::string_view> subsystem;  // the facility that failed
  std::optional<int16_t> subcode;             // its own number for the failure
  std::optional<std::string_view> description;
  std::string_view operation;  // empty: none
  std::string_view file_name;  // empty: none
  uint16_t os_code = 0;        // DOS error code; 0: none
  bool can_retry = false;
  bool can_default = false;
};

// The handler's answer for the failing operation: the result to use (the
// quotient of a division by zero), repeat it, or go on with its default.
struct Decision {
  enum class Kind : uint8_t { kValue, kRetry, kDefault };
  Kind kind = Kind::kDefault;
  int16_t value = 0;

  static constexpr Decision result(int16_t v) { return Decision{Kind::kValue, v}; }
  static constexpr Decision retry_it() { return Decision{Kind::kRetry, 0}; }
  static constexpr Decision take_default() { return Decision{Kind::kDefault, 0}; }

  constexpr bool retry() const { return kind == Kind::kRetry; }
  constexpr bool is_default() const { return kind == Kind::kDefault; }
  friend constexpr bool operator==(const Decision&, const Decision&) = default;
};

}  // namespace errors
