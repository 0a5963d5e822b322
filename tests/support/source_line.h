// Where a text stands in the program's sources, for tests that check the
// line numbers the error handler reports. The including test target defines
// PADCONF_SOURCE_DIR.
#pragma once

#include <fstream>
#include <string>

namespace test_support {

// The line of the source file (relative to the source tree) that first
// holds `text`, from 1; 0 when none does.
inline int source_line_with(const std::string& file, const std::string& text) {
  std::ifstream in(std::string(PADCONF_SOURCE_DIR) + "/" + file);
  std::string line;
  for (int number = 1; std::getline(in, line); ++number)
    if (line.find(text) != std::string::npos) return number;
  return 0;
}

}  // namespace test_support
