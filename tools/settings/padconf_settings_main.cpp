/*
 * Passes the command line and the standard streams to run_settings_tool and exits with its result.
 */
#include <iostream>

#include "tools/settings/settings_cli.h"

int main(int argc, char** argv) { return settings_tool::run_settings_tool(argc, argv, std::cout, std::cerr); }
