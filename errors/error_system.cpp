#include "errors/error_system.h"

// Deliberately empty until the handler itself exists: start-up calls it at
// the point where the handler must be in force, so adding it changes no caller.
void MYERRORSYS(panel::Context&) {}
