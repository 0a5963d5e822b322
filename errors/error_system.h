// The control panel's run-time error handler.
#pragma once

#include "panel/context.h"

// Installs the handler for the errors the program meets while it runs. The
// handler and its dialog are not part of the program yet, so this installs
// nothing and errors take the platform's own course.
void MYERRORSYS(panel::Context& c);
