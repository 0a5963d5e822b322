// The window's module is opened for --display window only: a missing or
// broken module, or a library it needs that is gone, is told by name with
// the way round it, and the programs' other runs never notice.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/scenario/padconf_run.h"
#include "tests/support/program_run.h"

namespace {

using test_support::read_file;
using test_support::run_program;
using test_support::TempFolder;
using test_support::write_file;

// PADCONF_WINDOW_MODULE for the runs of one test, taken back at its end.
class ModuleNamed {
 public:
  explicit ModuleNamed(const std::filesystem::path& file) { setenv("PADCONF_WINDOW_MODULE", file.c_str(), 1); }
  ~ModuleNamed() { unsetenv("PADCONF_WINDOW_MODULE"); }
  ModuleNamed(const ModuleNamed&) = delete;
  ModuleNamed& operator=(const ModuleNamed&) = delete;
};

// The real module, but needing `library` instead of SDL's: as when SDL is
// not installed. The name is the same length, so the file stays whole.
void write_module_needing(const std::filesystem::path& file, const std::string& library) {
  std::vector<unsigned char> bytes = read_file(PADCONF_WINDOW_MODULE_FILE);
  const std::string sdl = "libSDL2-2.0.so.0";
  ASSERT_EQ(library.size(), sdl.size());
  const std::string text(bytes.begin(), bytes.end());
  const size_t at = text.find(sdl);
  ASSERT_NE(at, std::string::npos) << "the module does not name " << sdl;
  std::copy(library.begin(), library.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at));
  write_file(file, bytes);
}

struct BrokenModule {
  const char* name;
  // Puts the module at `file`, or leaves it out.
  void (*make)(const std::filesystem::path& file);
  const char* told;  // what the message says besides the way round it
};

const BrokenModule kBrokenModules[] = {
    {"missing", [](const std::filesystem::path&) {}, "padconf-window.so is not installed"},
    {"not a shared object", [](const std::filesystem::path& file) { test_support::write_text(file, "#!/bin/sh\n"); },
     "does not load"},
    {"SDL missing", [](const std::filesystem::path& file) { write_module_needing(file, "libSDL2-9.9.so.0"); },
     "libSDL2-9.9.so.0"},
    {"of another build",
     [](const std::filesystem::path& file) { std::filesystem::copy_file(OTHER_BUILD_MODULE_FILE, file); },
     "is of another build than this program"},
};

TEST(WindowModule, AWindowWithoutAWorkingModuleIsRefusedByNameBeforeTheDataFolderIsTouched) {
  for (const BrokenModule& broken : kBrokenModules) {
    SCOPED_TRACE(broken.name);
    const TempFolder dir;
    const std::filesystem::path module = dir / "padconf-window.so";
    broken.make(module);
    if (testing::Test::HasFatalFailure()) return;
    const ModuleNamed named(module);
    // The module is looked for before the display, so none need be there.
    setenv("DISPLAY", ":64999", 1);
    const auto run = run_program(PADCONF_PROGRAM, {"--display", "window", "--dir", (dir / "data").string()}, 20);
    unsetenv("DISPLAY");
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("padconf: cannot open a window"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find(module.string()), std::string::npos) << run.err;
    EXPECT_NE(run.err.find(broken.told), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("use --display terminal"), std::string::npos) << run.err;
    EXPECT_FALSE(std::filesystem::exists(dir / "data"));
  }
}

TEST(WindowModule, HeadlessRunsAndVersionsNeedNoModule) {
  const TempFolder dir;
  const ModuleNamed named(dir / "padconf-window.so");  // not there
  const auto version = run_program(PADCONF_PROGRAM, {"--version"}, 20);
  EXPECT_EQ(version.status, 0) << version.err;
  const auto run = padconf_scenario::run_padconf(dir / "data", padconf_scenario::kLeaveWithEsc);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(read_file(dir / "data" / "QMPS2.INI").size(), 528u);
}

// What the dynamic loader would load for each program, as ldd lists it:
// the window's libraries are the module's alone, and the input libraries
// of a real panel are opened by the runs that use one (input_libraries.h).
TEST(WindowModule, TheProgramsLoadNeitherWindowNorInputLibraries) {
  setenv("LD_TRACE_LOADED_OBJECTS", "1", 1);
  for (const char* program : {PADCONF_PROGRAM, PORTCONF_PROGRAM, PADCONF_SETTINGS_PROGRAM, PADCONF_ACCURACY_PROGRAM}) {
    SCOPED_TRACE(program);
    const auto run = run_program(program, {}, 20);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("libc.so"), std::string::npos) << run.out;
    for (const char* library : {"libSDL2", "libevdev", "libevemu"})
      EXPECT_EQ(run.out.find(library), std::string::npos) << library << " in\n" << run.out;
  }
  unsetenv("LD_TRACE_LOADED_OBJECTS");
}

}  // namespace
