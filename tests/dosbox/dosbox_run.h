// Runs a batch of DOS commands in DOSBox, headless: no window, no sound, its
// own home folder, and a time limit.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace dosbox_test {

// A program on the PATH, or an empty path.
std::filesystem::path find_on_path(const std::string& name);

struct DosboxRun {
  bool finished = false;  // the batch ran to its end within the time limit
  double seconds = 0;     // wall time of the whole DOSBox run
  std::string log;        // DOSBox's own output, for failure messages
};

// Mounts `drive_c` as C: and `drive_d` as D: (then runs the DOSBox commands
// `mounts`, e.g. an imgmount of a floppy image), makes C: current, runs
// `commands` as D:\SESSION.BAT and quits. `work` holds the configuration
// and DOSBox's home folder. The exit status of each program is not passed
// on by DOSBox: commands that need it write it to a file (status_lines).
DosboxRun run_dosbox(const std::filesystem::path& dosbox, const std::filesystem::path& work,
                     const std::filesystem::path& drive_c, const std::filesystem::path& drive_d,
                     const std::vector<std::string>& commands, int time_limit_seconds = 60,
                     const std::vector<std::string>& mounts = {});

// Batch lines that write the last program's exit status (its ERRORLEVEL),
// as a decimal number, to `file`.
std::vector<std::string> status_lines(const std::string& file);

}  // namespace dosbox_test
