// The control panel's run-time error handler and the door its own code
// raises errors through.
//
// A failing operation fills an ErrorRecord and calls errors::raise, which
// hands it to the handler in force and comes back with the decision:
// repeat the operation, go on with its default result, or (for a division
// by zero) the result to use. Quitting ends the program inside raise.
#pragma once

#include "state/active_routine.h"
#include "state/context.h"
#include "state/error_record.h"

namespace errors {

// Puts DEFERROR in force for every error raised from now on.
void MYERRORSYS(panel::Context& c);

// The handler: a division by zero gives 0 and a file that another program
// holds takes its default, both without a word. Any other error puts the
// display into 80x25 text, sounds the alarm and asks in a message box with
// "Quit", "Retry" when the operation can be repeated and "Default" when it
// can take a default; Esc asks again. Keys typed before the box was shown
// are dropped. Quit ends the program (fatal_error).
errors::Decision DEFERROR(panel::Context& c, const errors::ErrorRecord& e, errors::Caller raised_at);

// Hands the error to the handler in force and returns its decision. Before
// any handler is installed nothing can ask the user, so the error ends the
// program as Quit would, on an 80x25 text screen. A decision the record does
// not allow (a retry of what cannot be repeated, a default where there is
// none, a result for anything but a division) ends it in the same way.
Decision raise(panel::Context& c, const ErrorRecord& e, Caller caller = Caller::here());

}  // namespace errors
