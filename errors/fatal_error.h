// The end of the program after an error nobody can go on from.
#pragma once

#include "state/active_routine.h"
#include "state/context.h"
#include "state/error_record.h"

namespace errors {

// Clears the text screen in white on black, writes the message (with the
// DOS error when there is one) and a "Called from NAME [LINE]" line for each
// routine on the chain to DOS standard error, a line break to the console,
// and ends the program with exit status 254. The settings are not saved and
// the palette found at start-up is not put back.
[[noreturn]] void fatal_error(panel::Context& c, const ErrorRecord& e, Caller raised_at);

inline constexpr uint8_t kFatalExitStatus = 254;

}  // namespace errors
