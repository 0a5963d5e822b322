#include "tests/dosbox/dosbox_run.h"

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include "tests/support/program_run.h"

namespace dosbox_test {

namespace fs = std::filesystem;

namespace {

constexpr const char* kDoneMark = "DONE.TXT";

// A plain PC as the programs expect it: VGA with a VESA BIOS, a 386 or
// better at full speed, no sound device (the speaker tones are heard by
// nobody in a test).
std::string configuration(const fs::path& drive_c, const fs::path& drive_d, const std::vector<std::string>& mounts) {
  std::ostringstream text;
  text << "[sdl]\nfullscreen=false\noutput=surface\n"
       << "[dosbox]\nmachine=svga_s3\nmemsize=16\n"
       << "[cpu]\ncore=normal\ncycles=max\n"
       << "[mixer]\nnosound=true\n"
       << "[speaker]\npcspeaker=false\n"
       << "[autoexec]\n"
       << "mount c " << drive_c.string() << "\n"
       << "mount d " << drive_d.string() << "\n";
  for (const std::string& mount : mounts) text << mount << "\n";
  text << "c:\n"
       << "D:\\SESSION.BAT\n"
       << "exit\n";
  return text.str();
}

std::string batch(const std::vector<std::string>& commands) {
  std::string text = "@ECHO OFF\r\n";
  for (const std::string& line : commands) text += line + "\r\n";
  text += std::string("ECHO done> D:\\") + kDoneMark + "\r\n";
  text += "exit\r\n";
  return text;
}

}  // namespace

fs::path find_on_path(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::istringstream folders(path ? path : "");
  std::string folder;
  while (std::getline(folders, folder, ':')) {
    if (folder.empty()) continue;
    const fs::path candidate = fs::path(folder) / name;
    std::error_code ec;
    if (fs::is_regular_file(candidate, ec) && ::access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return {};
}

DosboxRun run_dosbox(const fs::path& dosbox, const fs::path& work, const fs::path& drive_c, const fs::path& drive_d,
                     const std::vector<std::string>& commands, int time_limit_seconds,
                     const std::vector<std::string>& mounts) {
  fs::create_directories(work / "home");
  const fs::path conf = work / "dosbox.conf";
  test_support::write_text(conf, configuration(drive_c, drive_d, mounts));
  test_support::write_text(drive_d / "SESSION.BAT", batch(commands));
  fs::remove(drive_d / kDoneMark);

  const fs::path timeout = find_on_path("timeout");
  const fs::path env = find_on_path("env");
  const auto start = std::chrono::steady_clock::now();
  const test_support::RunResult run = test_support::run_program(
      timeout, {"-k", "5", std::to_string(time_limit_seconds), env.string(), "HOME=" + (work / "home").string(),
                "SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy", dosbox.string(), "-conf", conf.string(),
                "-noconsole"});
  const auto stop = std::chrono::steady_clock::now();

  DosboxRun result;
  result.seconds = std::chrono::duration<double>(stop - start).count();
  result.finished = run.status == 0 && fs::exists(drive_d / kDoneMark);
  result.log = run.out + run.err;
  return result;
}

std::vector<std::string> status_lines(const std::string& file) {
  // IF ERRORLEVEL n is true for a status of n or more: the first match from
  // the top is the status. Labels are numbered per call, so that a batch
  // may ask more than once.
  static int calls = 0;
  const std::string tag = "S" + std::to_string(++calls) + "_";
  std::vector<std::string> lines;
  for (int n = 255; n >= 1; --n) lines.push_back("IF ERRORLEVEL " + std::to_string(n) + " GOTO " + tag + std::to_string(n));
  lines.push_back("GOTO " + tag + "0");
  for (int n = 255; n >= 0; --n) {
    lines.push_back(":" + tag + std::to_string(n));
    lines.push_back("ECHO " + std::to_string(n) + "> " + file);
    lines.push_back("GOTO " + tag + "END");
  }
  lines.push_back(":" + tag + "END");
  return lines;
}

}  // namespace dosbox_test
