/*
 * Picks the window module's file, loads it and returns the table its entry point hands over. The
 * first candidate that exists is the one loaded: if it fails to load or belongs to another build,
 * the search doesn't go on to the next. On failure the caller gets null and a message in why.
 */
#include "host/ui/window_module.h"

#include <dlfcn.h>

#include <cstdlib>
#include <cstring>
#include <system_error>

namespace host {

std::vector<std::filesystem::path> window_module_files(const std::filesystem::path& program_file) {
  // A variable that is set but empty counts as unset.
  if (const char* named = std::getenv(kWindowModuleVariable); named && *named) return {named};
  if (program_file.empty()) return {};
  const std::filesystem::path folder = program_file.parent_path();
  // /opt/x/bin/prog gives /opt/x/bin/padconf-window.so, then /opt/x/lib/padconf/padconf-window.so.
  return {folder / kWindowModuleFile, folder.parent_path() / "lib" / "padconf" / kWindowModuleFile};
}

const WindowModule* load_window_module(const std::filesystem::path& program_file, std::string& why) {
  const std::vector<std::filesystem::path> files = window_module_files(program_file);
  std::filesystem::path file;
  for (const std::filesystem::path& candidate : files) {
    // The error_code overload reports a failed lookup as "not there" instead of throwing.
    std::error_code ec;
    if (std::filesystem::exists(candidate, ec)) {
      file = candidate;
      break;
    }
  }
  if (file.empty()) {
    why = std::string("cannot open a window: its module ") + kWindowModuleFile + " is not installed (looked for";
    for (size_t i = 0; i < files.size(); ++i) why += (i ? " and " : " ") + files[i].string();
    why += "; the Debian package padconf-window has it)";
    return nullptr;
  }
  // Every library the module needs is bound now, so that a missing one is
  // told here rather than at its first call.
  void* handle = ::dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    const char* error = ::dlerror();
    why = "cannot open a window: its module " + file.string() + " does not load: " +
          (error ? error : "unknown error");
    return nullptr;
  }
  const auto entry = reinterpret_cast<WindowModuleEntry>(::dlsym(handle, kWindowModuleEntry));
  const WindowModule* module = entry ? entry() : nullptr;
  // The null test must come first, as the others read through module.
  if (!module || std::strcmp(module->version, PADCONF_WINDOW_BUILD) != 0 ||
      module->options_size != sizeof(WindowOptions)) {
    why = "cannot open a window: its module " + file.string() + " is of another build than this program (" +
          PADCONF_WINDOW_BUILD + ")";
    ::dlclose(handle);
    return nullptr;
  }
  // The handle is left open because module points into the loaded library.
  return module;
}

}  // namespace host
