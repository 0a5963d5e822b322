// The text of an error record, as the handler shows and prints it.
#pragma once

#include "console/fixed_text.h"
#include "state/error_record.h"

namespace errors {

// Room for the longest message: a subsystem, a subcode, a description and a
// file name of the program's own.
using ErrorText = console::FixedText<160>;

// "Error! " (or "Warning! " for severity 1), the subsystem or "???", "/" and
// the subcode or "/???", two blanks and the description when there is one,
// then ": " and the file name, or else the operation, when there is one.
errors::ErrorText ERRORMESSA(const errors::ErrorRecord& e);

}  // namespace errors
