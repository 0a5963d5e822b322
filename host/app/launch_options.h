// The host launcher's command line, the same for both programs.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "host/app/video_card_flags.h"

namespace host {

enum class Display { Terminal, Window, None };

struct LaunchOptions {
  std::optional<std::filesystem::path> dir;  // drive C:; default: the user's data folder
  std::optional<Display> display;            // default: terminal, or none with a script
  std::optional<std::filesystem::path> script;
  std::string driver = "touch";
  std::string panel;
  VideoCardFlags video_card;  // --vesa and the --vesa-* and --video-memory flags, checked at launch
  bool sound = true;
  uint64_t timeout_ms = 10000;
  // --fault oem-open[=N], for tests of the error handler: how many opens of
  // the OEM name file DOS fails with error 5 (-1: every one).
  std::optional<int> oem_open_fault;
  // How long to wait while another program uses the data folder; default:
  // not at all at the terminal or in a window, kHeadlessFolderWaitMs headless.
  std::optional<uint64_t> folder_wait_ms;
};

inline constexpr uint64_t kHeadlessFolderWaitMs = 10000;

struct ProgramInfo;

// Parses the command line. Returns the exit status to end with at once
// (help shown: 0, bad flag: 2), or nothing to go on.
std::optional<int> parse_launch_options(const ProgramInfo& program, int argc, char** argv, LaunchOptions& options);

}  // namespace host
