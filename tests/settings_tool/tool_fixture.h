// Runs padconf-settings in the test's process on files in a scratch folder.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "driver/block_layout.h"
#include "tests/support/program_run.h"
#include "tools/settings/settings_cli.h"

namespace settings_tool {

struct ToolRun {
  int status = -1;
  std::string out, err;
};

// The program name goes in as argv[0], so argc is one more than `args`. The pointers refer to the
// caller's strings, which outlive the call, and no null pointer ends the array: the count alone
// bounds it.
inline ToolRun run_tool(const std::vector<std::string>& args) {
  std::vector<const char*> argv{"padconf-settings"};
  for (const std::string& a : args) argv.push_back(a.c_str());
  std::ostringstream out, err;
  ToolRun run;
  run.status = run_settings_tool(static_cast<int>(argv.size()), argv.data(), out, err);
  run.out = out.str();
  run.err = err.str();
  return run;
}

using FileBytes = std::vector<unsigned char>;

// The driver's default settings file.
inline FileBytes default_settings_file() {
  // The driver fills a whole block, but only its first kSettingsFileBytes bytes make up the file.
  std::array<uint8_t, driver::kBlockBytes> block{};
  driver::fill_default_block(block);
  return FileBytes(block.begin(), block.begin() + driver::kSettingsFileBytes);
}

// Works on its own copy, so the caller's bytes stay as they were; at() throws if the offset is
// past the end.
inline FileBytes with_byte(FileBytes bytes, std::size_t at, unsigned char value) {
  bytes.at(at) = value;
  return bytes;
}

// GoogleTest builds a new fixture object for each test, so no test sees another's files.
class ToolTest : public ::testing::Test {
 protected:
  std::string file(const std::string& name, const FileBytes& bytes) {
    test_support::write_file(folder_ / name, bytes);
    return (folder_ / name).string();
  }
  std::string path(const std::string& name) const { return (folder_ / name).string(); }
  FileBytes read(const std::string& name) const { return test_support::read_file(folder_ / name); }

  test_support::TempFolder folder_;
};

}  // namespace settings_tool
