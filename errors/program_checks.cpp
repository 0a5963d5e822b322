#include "errors/program_checks.h"

#include "console/fixed_text.h"
#include "errors/error_system.h"
#include "errors/fatal_error.h"

namespace errors {

int16_t divided_by_zero(panel::Context& c, Caller caller) {
  ErrorRecord e;
  e.generic = Generic::kZeroDivision;
  e.subsystem = "MATH";
  e.subcode = 1;
  e.description = "Division by zero";
  e.operation = "/";
  return raise(c, e, caller).value;
}

void index_outside_list(panel::Context& c, int32_t index, std::size_t size, std::string_view list, Caller caller) {
  // "A_VIDEO[43] of 43": the list, the index and how many entries it has.
  console::FixedText<48> operation(list);
  operation.append('[').append_number(index).append("] of ").append_number(static_cast<int32_t>(size));
  ErrorRecord e;
  e.generic = Generic::kIndexOutsideList;
  e.subsystem = "TABLE";
  e.subcode = 1;
  e.description = "Index outside the list";
  e.operation = operation;
  raise(c, e, caller);
  fatal_error(c, e, caller);  // not reached: the record allows no answer that comes back
}

}  // namespace errors
