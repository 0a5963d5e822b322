// Runs of the padconf program headless under a session script, over a data
// folder whose settings file a test prepares.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/scenario/padconf_run.h"
#include "tests/support/default_settings.h"
#include "tests/support/program_run.h"

namespace padconf_scenario {

using Bytes = std::vector<unsigned char>;

inline constexpr size_t kSettingsBytes = 528;

// The settings file a fresh driver writes, with the twelve setting bytes given.
inline Bytes settings_file(std::initializer_list<uint8_t> settings = test_support::kDefaultSettings) {
  const std::vector<uint8_t> bytes = test_support::default_settings(settings);
  return Bytes(bytes.begin(), bytes.end());
}

// Esc at the main menu; a key cuts the save's one-second pause short.
inline const std::string kLeave = "key Esc\nexpect \"Save All Settings To\"\nkey Enter\n";

inline std::string touch_cell(int row, int column) {
  return "touch-cell " + std::to_string(row) + " " + std::to_string(column) + "\nlift\n";
}

// The data folder "c" (drive C:) and the script beside it.
class Scenario {
 public:
  Scenario() { std::filesystem::create_directory(dir()); }

  std::filesystem::path dir() const { return root_ / "c"; }
  std::filesystem::path root() const { return root_.path(); }
  void put_settings(const Bytes& bytes) const { test_support::write_file(dir() / "QMPS2.INI", bytes); }
  Bytes settings() const { return test_support::read_file(dir() / "QMPS2.INI"); }

  test_support::RunResult run(const std::string& script) const {
    return test_support::run_session(PADCONF_PROGRAM, dir(), script, root_ / "session.script");
  }

 private:
  test_support::TempFolder root_;
};

}  // namespace padconf_scenario
