// What the terminal shows in place of a text screen it is too small for
// (one it could show only by dropping characters): that it is too small,
// the size the screen needs, and that keys still reach the program, centred
// as full-screen terminal programs say it. The screen comes back as soon as
// the terminal is large enough.
#pragma once

#include <string>
#include <vector>

#include "host/ui/terminal_frame.h"

namespace host {

// The message's lines for a screen of `screen_cols` x `screen_rows` on a
// terminal of `cols` x `rows`.
std::vector<std::string> too_small_message(int screen_cols, int screen_rows, int cols, int rows);

// The whole terminal: the message centred, each line cut to the width.
TerminalFrame too_small_frame(int screen_cols, int screen_rows, int cols, int rows);

}  // namespace host
