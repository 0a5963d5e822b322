// Runs of the padconf program headless, over a data folder a test prepares:
// with no input, or under a session script.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/program_run.h"

namespace padconf_scenario {

// The main screen stands ("Save & Exit" is current at first); the menu
// drops keys typed while it draws, so a script waits for it.
inline const std::string kMainScreen = "expect \"Save & Exit\"\n";
// The two ways out of the main menu into the exit sequence.
inline const std::string kLeaveWithEsc = kMainScreen + "key Esc\n";
inline const std::string kLeaveWithSaveAndExit = kMainScreen + "key Enter\n";

// padconf on `folder` with `script` (headless with no input when empty) and
// `extra` flags.
inline test_support::RunResult run_padconf(const std::filesystem::path& folder, const std::string& script,
                                           const std::vector<std::string>& extra = {}) {
  const test_support::TempFolder script_folder;
  return test_support::run_session(PADCONF_PROGRAM, folder, script, script_folder / "session.script", extra);
}

}  // namespace padconf_scenario
