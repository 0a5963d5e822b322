// The message text of an error record.
#include "errors/error_message.h"

#include <gtest/gtest.h>

#include <string>

#include "errors/file_errors.h"

namespace {

using errors::ErrorRecord;

// The optional fields let a case tell a missing value from an empty one, which the message treats
// differently. The operation and file name are plain texts, and for them empty means there is
// none.
ErrorRecord record(uint8_t severity, std::optional<std::string_view> subsystem, std::optional<int16_t> subcode,
                   std::optional<std::string_view> description, std::string_view operation,
                   std::string_view file_name) {
  ErrorRecord e;
  e.severity = severity;
  e.subsystem = subsystem;
  e.subcode = subcode;
  e.description = description;
  e.operation = operation;
  e.file_name = file_name;
  return e;
}

TEST(ErrorMessage, IsBuiltFromTheFieldsTheRecordHas) {
  struct Case {
    const char* name;
    ErrorRecord e;
    std::string text;
  };
  const Case cases[] = {
      {"everything, the file name before the operation",
       record(2, "FILE", 1, "Open error", "open", "QMDOSINF.OEM"), "Error! FILE/1  Open error: QMDOSINF.OEM"},
      {"the operation when there is no file", record(2, "TABLE", 1, "Index outside the list", "A_VIDEO[43] of 43", ""),
       "Error! TABLE/1  Index outside the list: A_VIDEO[43] of 43"},
      {"no subsystem, no subcode", record(2, std::nullopt, std::nullopt, std::nullopt, "", ""), "Error! \?\?\?/\?\?\?"},
      {"severity 1 is a warning", record(1, "MATH", 7, std::nullopt, "", ""), "Warning! MATH/7"},
      {"severity 0 is not above 1 either", record(0, "MATH", 7, std::nullopt, "", ""), "Warning! MATH/7"},
      {"any severity above 1 is an error", record(3, "MATH", 7, std::nullopt, "", ""), "Error! MATH/7"},
      {"an empty subsystem is still a text", record(2, "", 12, std::nullopt, "", ""), "Error! /12"},
      {"subcode without blanks, sign first", record(2, "DRV", -305, std::nullopt, "", ""), "Error! DRV/-305"},
      {"subcode 0 is a number", record(2, "DRV", 0, std::nullopt, "", ""), "Error! DRV/0"},
      {"description without a file or operation", record(2, "MATH", 1, "Division by zero", "", ""),
       "Error! MATH/1  Division by zero"},
      {"an empty description keeps its two blanks", record(2, "X", 1, "", "", ""), "Error! X/1  "},
      {"no description, an operation", record(2, "X", 1, std::nullopt, "/", ""), "Error! X/1: /"},
      {"the OS code is not part of it", errors::file_error(errors::Generic::kRead, "A.DAT", 5),
       "Error! FILE/2  Read error: A.DAT"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The text has no DOS code even for the record made with code 5. The error box and the fatal
    // path add that themselves.
    EXPECT_EQ(std::string(ERRORMESSA(c.e).view()), c.text);
  }
}

}  // namespace
