// The control panel's line-oriented console messages: the banner, and the
// message that ends the program at start-up.
#pragma once

#include <string_view>

#include "state/context.h"

namespace panel {

// A line break, then the title line on a line of its own, 79 dashes, a line break.
void SAY_COPYRI(panel::Context& c);
// Error beep, an empty line, `message` on its own line, and the end of the
// program with exit status 0.
[[noreturn]] void ERROR_QUIT(panel::Context& c, std::string_view message);

}  // namespace panel
