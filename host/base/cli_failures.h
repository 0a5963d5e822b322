// The command lines' parse errors said as every other message on stderr:
// with the program's name in front, and where to look for what it takes.
#pragma once

#include <CLI/CLI.hpp>

namespace host {

inline void name_cli_failures(CLI::App& app) {
  app.failure_message([](const CLI::App* a, const CLI::Error& e) {
    return a->get_name() + ": " + e.what() + " (" + a->get_name() + " --help lists what it takes)\n";
  });
}

}  // namespace host
