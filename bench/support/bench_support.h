// What the benchmarks share: a scratch folder, the PC as the launcher sets
// it up, and a whole program run as a separate process.
#pragma once

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "host/pc/emulated_pc.h"
#include "host/touch/touch_driver.h"

namespace bench {

// A new empty folder under the system's temporary folder.
std::filesystem::path temp_folder(const std::string& prefix);

// The emulated PC with the resident touch driver loaded, as the launcher has it.
struct LaunchedPc {
  explicit LaunchedPc(const std::filesystem::path& dir);
  host::EmulatedPc pc;
  std::ostringstream warnings;
  std::unique_ptr<host::touch::TouchDriver> driver;
};

struct ProcessRun {
  int status = -1;     // exit status, -1 when it did not exit normally
  long peak_kib = 0;   // largest resident set
};

// Runs `args` (program first) with stdout to /dev/null and waits for it.
ProcessRun run_process(const std::vector<std::string>& args);

}  // namespace bench
