// The command line of padconf-settings: show, set, new, diff and fields.
#pragma once

#include <ostream>

namespace settings_tool {

// Runs one command; returns the exit status (exit_status.h).
int run_settings_tool(int argc, const char* const* argv, std::ostream& out, std::ostream& err);

}  // namespace settings_tool
