// The window frontend lives in a module of its own (padconf-window.so),
// opened only when a window is asked for: SDL and the display, sound and
// codec libraries it brings are then loaded by that run alone, and the
// programs start, run in the terminal and run headless without them, or
// without the module installed at all.
//
// The module is searched for, in this order: the file PADCONF_WINDOW_MODULE
// names; beside the program (the build tree); <program's folder>/../lib/padconf
// (an installation). A module of another build is refused, as its frontend
// would not match the launcher's idea of one.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "host/ui/frontend.h"
#include "host/ui/window_options.h"

namespace host {

inline constexpr char kWindowModuleFile[] = "padconf-window.so";
inline constexpr char kWindowModuleVariable[] = "PADCONF_WINDOW_MODULE";
// The C name the module's one entry point is found by.
inline constexpr char kWindowModuleEntry[] = "padconf_window_module";

struct WindowModule {
  // The build the module belongs to: its version and the size of the
  // options it takes, as the launcher's must match them.
  const char* version;
  size_t options_size;
  // WindowFrontend::display_named and a new WindowFrontend.
  bool (*display_named)(std::string& why);
  std::unique_ptr<Frontend> (*make)(const WindowOptions& options);
  // Frontend::open on a frontend `make` made: false, with `why`, when no
  // window can be opened. Errors come back as values, as the module may
  // have a C++ runtime of its own that the program's cannot catch from.
  bool (*open)(Frontend& frontend, std::string& why);
};

// What the module's entry point hands over: the same for every call.
using WindowModuleEntry = const WindowModule* (*)();

// The files tried for the module of the program `program_file`, in order;
// the variable's file alone when it is set.
std::vector<std::filesystem::path> window_module_files(const std::filesystem::path& program_file);

// Opens the first of those that is there and checks it belongs to this
// build. Nothing, with `why` naming the module and what is missing (the
// module, or a library it needs such as SDL's), when that fails. The module
// stays loaded to the end of the process.
const WindowModule* load_window_module(const std::filesystem::path& program_file, std::string& why);

}  // namespace host
