// Runs a built program as a user would, from a test: its exit status and
// everything it wrote to stdout and stderr.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace test_support {

struct RunResult {
  int status = -1;  // exit status, or 128 + signal
  std::string out;
  std::string err;
};

// With `kill_after_seconds`, a program still running then is killed
// (status 128 + 9), so that a test of something that must not block ends.
RunResult run_program(const std::filesystem::path& program, const std::vector<std::string>& args,
                      int kill_after_seconds = 0);

// `program` on the data folder `folder` under `script`, written to
// `script_file` first; with an empty script, headless with no input.
// `extra` flags follow.
RunResult run_session(const std::filesystem::path& program, const std::filesystem::path& folder,
                      const std::string& script, const std::filesystem::path& script_file,
                      const std::vector<std::string>& extra = {});

// A fresh folder under the system's temporary folder, removed at the end.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

std::vector<unsigned char> read_file(const std::filesystem::path& file);
void write_file(const std::filesystem::path& file, const std::vector<unsigned char>& bytes);
void write_text(const std::filesystem::path& file, const std::string& text);
// The names of the folder's entries, sorted.
std::vector<std::string> folder_listing(const std::filesystem::path& folder);

}  // namespace test_support
