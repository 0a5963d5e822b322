// Runs of the portconf program headless under a session script, over a data
// folder a test prepares.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/program_run.h"

namespace portconf_scenario {

using Bytes = std::vector<unsigned char>;

inline const std::string kBanner =
    "\r\n\r\nTouchScreen - Serial Port Parameter Setup Version 7.2.PS2\r\n" + std::string(78, '-') + "\r\n";

// The standard COM1-COM4 file: 3F8h/4, 2F8h/3, 3E8h/4, 2E8h/3.
inline Bytes standard_file() {
  return {0xF8, 0x03, '1', 0x04, 0xEF, 0x0C, 0x21, 0x20, 0xF8, 0x02, '2', 0x03, 0xF7, 0x0B, 0x21, 0x20,
          0xE8, 0x03, '3', 0x04, 0xEF, 0x0C, 0x21, 0x20, 0xE8, 0x02, '4', 0x03, 0xF7, 0x0B, 0x21, 0x20};
}

// The main screen stands and the menu waits for a key.
inline const std::string kMainScreen = "expect-at 22 12 \"SELECT FUNCTION:[up]/[down]\"\n";
// From "EXIT SETUP", the first port's form: Down, Enter.
inline const std::string kEditFirstPort = kMainScreen + "key Down\nkey Enter\n";
// From the first port, the way out: Up wraps to "EXIT SETUP", Enter.
inline const std::string kExitFromFirstPort = "key Up\nkey Enter\n";

// A data folder "c" and the script beside it, in a folder of their own.
class Scenario {
 public:
  Scenario() { std::filesystem::create_directory(dir()); }

  std::filesystem::path dir() const { return root_ / "c"; }
  std::filesystem::path root() const { return root_.path(); }
  void put_data_file(const Bytes& bytes) const { test_support::write_file(dir() / "QMCOMSET.INI", bytes); }
  Bytes data_file() const { return test_support::read_file(dir() / "QMCOMSET.INI"); }

  // Runs portconf on `folder` (the data folder when empty) with the script;
  // with no script, headless with no input.
  test_support::RunResult run(const std::string& script, std::vector<std::string> extra = {},
                              std::filesystem::path folder = {}) const {
    return test_support::run_session(PORTCONF_PROGRAM, folder.empty() ? dir() : folder, script,
                                     root_ / "session.script", extra);
  }

 private:
  test_support::TempFolder root_;
};

}  // namespace portconf_scenario
