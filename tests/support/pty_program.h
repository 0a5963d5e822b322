// Runs a built program on a terminal of its own (a pseudo-terminal), as a
// user at a terminal would: what a test types arrives as typed keys, and
// what the program draws is collected as it comes.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace test_support {

class PtyProgram {
 public:
  // Starts `program` with `args` on an 80x25 terminal (TERM=xterm-256color),
  // with the signals `ignored` ignored, as nohup starts a program.
  PtyProgram(const std::filesystem::path& program, const std::vector<std::string>& args,
             const std::vector<int>& ignored = {});
  // A program still running is killed.
  ~PtyProgram();
  PtyProgram(const PtyProgram&) = delete;
  PtyProgram& operator=(const PtyProgram&) = delete;

  pid_t pid() const { return pid_; }
  void type(const std::string& bytes);
  void signal(int signal_number);
  // Closes the terminal as a closed terminal window does: the program's
  // reads and writes fail from then on. Nothing more is collected.
  void hang_up();
  // Whether `text` has appeared in what the program wrote since it started
  // (escape sequences and all), waiting for it up to `limit`.
  bool wait_for_output(const std::string& text, std::chrono::milliseconds limit);
  // The program's exit status (128 + signal), or nothing while it still runs
  // after `limit`.
  std::optional<int> wait_for_exit(std::chrono::milliseconds limit);
  std::string output() const;

 private:
  void drain();
  pid_t pid_ = -1;
  int master_ = -1;
  std::optional<int> status_;
  mutable std::mutex mutex_;
  std::string output_;
  bool stop_ = false;
  std::thread reader_;
};

}  // namespace test_support
