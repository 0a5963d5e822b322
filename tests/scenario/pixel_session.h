// Pixel-screen calibrations under a session script, run in this process
// over an emulated PC a test configures (the VESA BIOS's mode list, the
// panel's mounting), with the glyph files the build made, some of them
// left out or cut short, and every setting command the driver received.
#pragma once

#include <cstdint>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "host/app/program_run.h"
#include "host/pc/machine/emulated_pc.h"
#include "host/touch/driver_factory.h"
#include "host/ui/headless_runner.h"
#include "host/ui/script.h"
#include "panel/padconf.h"
#include "pc/forwarding_machine.h"
#include "tests/scenario/calibration_script.h"
#include "tests/scenario/pixel_geometry.h"
#include "tests/support/program_run.h"

namespace pixel_test {

inline std::string touch_targets(const PixelGeometry& g, bool side) {
  std::string s;
  for (int n = side ? 5 : 1; n < (side ? 9 : 5); ++n) {
    const auto [x, y] = target_box(g, n);
    const auto [fx, fy] = glass(g, x + 8, y + 16);
    s += calibration_test::tap(fx, fy);
  }
  return s;
}

// The 320 x 200 layout asks for a key on the console before its test.
inline std::string before_the_test(const PixelGeometry& g) {
  return g.width == 320 ? "expect \"Press any key to continue...\"\nkey a\n" : "";
}

struct Command {
  int code, v1, v2, v3;
  friend bool operator==(const Command&, const Command&) = default;
  friend std::ostream& operator<<(std::ostream& o, const Command& c) {
    return o << '{' << c.code << ", " << c.v1 << ", " << c.v2 << ", " << c.v3 << '}';
  }
};

// Keeps the setting commands (INT 33h AX=8005h) on their way to the driver.
class CommandLog final : public pc::ForwardingMachine {
 public:
  using ForwardingMachine::ForwardingMachine;
  void intr(uint8_t vector, pc::Regs& r) override {
    if (vector == 0x33 && r.ax == 0x8005)
      sent.push_back(Command{r.bx, static_cast<int16_t>(r.dx), static_cast<int16_t>(r.cx), static_cast<int16_t>(r.si)});
    target().intr(vector, r);
  }
  std::vector<Command> sent;
};

// Which glyph files the data folder gets: all three, one left out, or one
// cut to `short_bytes`.
struct FontFiles {
  std::vector<std::string> left_out;
  std::string cut;
  std::size_t short_bytes = 0;
};

struct SessionResult {
  int status;
  std::string diagnostics;
  std::vector<Command> sent;
  calibration_test::SettingsFile settings;
};

struct SessionSetup {
  std::vector<uint16_t> vesa_modes;  // empty: all of 100h-11Bh
  host::VesaOptions vesa{};          // the card's windows and window function (its modes: vesa_modes)
  host::touch::PanelOptions panel{};
  FontFiles fonts{};
};

inline void put_fonts(const std::filesystem::path& folder, const FontFiles& f) {
  for (const char* name : {"QMV_FONT.15E", "QMV_FONT.24E", "QMV_FONT.48E"}) {
    bool skip = false;
    for (const std::string& out : f.left_out) skip = skip || out == name;
    if (skip) continue;
    std::vector<unsigned char> bytes = test_support::read_file(std::filesystem::path(PADCONF_BINARY_DIR) / "fonts" / name);
    if (f.cut == name) bytes.resize(f.short_bytes);
    test_support::write_file(folder / name, bytes);
  }
}

inline SessionResult run_session(const test_support::TempFolder& dir, const std::string& text,
                                 const SessionSetup& setup = {}) {
  put_fonts(dir.path(), setup.fonts);
  std::string error;
  std::optional<host::Script> script = host::parse_script(text, error);
  if (!script) return SessionResult{-1, error, {}, {}};
  host::PcConfig config{dir.path()};
  config.vesa_options = setup.vesa;
  config.vesa_options.modes = setup.vesa_modes;
  host::EmulatedPc pc(config);
  std::ostringstream diagnostics;
  auto driver = host::touch::make_driver(host::touch::DriverKind::Touch, setup.panel, pc, dir.path(), diagnostics);
  pc.install_int33(driver.get());
  pc.set_pointer_input(driver.get());
  host::RunnerOptions options;
  options.timeout_ms = 3000;
  options.drive_c = dir.path();
  options.diagnostics = &diagnostics;
  host::HeadlessRunner runner(std::move(*script), options);
  pc.set_hooks(&runner);
  CommandLog log(pc);
  int status = host::status_of_program_run([&] { panel::PADCONF(log); });
  pc.set_hooks(nullptr);
  if (!(status == host::HeadlessRunner::kFailedStatus && !runner.finished())) status = runner.finish(pc, status);
  pc.install_int33(nullptr);
  pc.set_pointer_input(nullptr);
  return SessionResult{status, diagnostics.str(), log.sent, calibration_test::settings(dir)};
}

}  // namespace pixel_test
