#include "host/touch/input_libraries.h"

#include <dlfcn.h>

#include <cstdlib>
#include <string_view>

namespace host::touch {
namespace {

template <typename Table>
struct Loaded {
  Table table{};
  bool ok = false;
  std::string why;
};

// What dlopen is asked for: the library itself, unless the test variable
// names it.
std::string file_to_open(const char* library) {
  const char* missing = std::getenv(kMissingLibraryVariable);
  std::string_view names = missing ? missing : "";
  while (!names.empty()) {
    const size_t comma = names.find(',');
    if (names.substr(0, comma) == library) return std::string(library) + ".missing-for-test";
    names = comma == std::string_view::npos ? std::string_view() : names.substr(comma + 1);
  }
  return library;
}

std::string not_loaded(const char* library, const char* package) {
  const char* error = ::dlerror();
  return std::string("the library ") + library + " does not load (" + (error ? error : "unknown error") +
         "); the Debian package " + package + " installs it";
}

// Binds `function` to the library's `name`; false when the library lacks it.
template <typename Function>
bool bind(void* handle, const char* name, Function& function) {
  function = reinterpret_cast<Function>(::dlsym(handle, name));
  return function != nullptr;
}

bool bind_all(void* handle, EvdevLibrary& t) {
  return bind(handle, "libevdev_new_from_fd", t.new_from_fd) && bind(handle, "libevdev_free", t.free) &&
         bind(handle, "libevdev_get_name", t.get_name) && bind(handle, "libevdev_has_event_code", t.has_event_code) &&
         bind(handle, "libevdev_get_abs_info", t.get_abs_info) && bind(handle, "libevdev_grab", t.grab) &&
         bind(handle, "libevdev_next_event", t.next_event);
}

bool bind_all(void* handle, EvemuLibrary& t) {
  return bind(handle, "evemu_new", t.create) && bind(handle, "evemu_delete", t.destroy) &&
         bind(handle, "evemu_read", t.read) && bind(handle, "evemu_read_event", t.read_event) &&
         bind(handle, "evemu_get_name", t.get_name) && bind(handle, "evemu_has_event", t.has_event) &&
         bind(handle, "evemu_get_abs_minimum", t.get_abs_minimum) &&
         bind(handle, "evemu_get_abs_maximum", t.get_abs_maximum);
}

// Every symbol is bound at the open (RTLD_NOW), so that a library too old
// for a function is told here and not at its first call; RTLD_LOCAL keeps
// its names out of the way of the modules opened later.
template <typename Table>
Loaded<Table> load(const char* library, const char* package) {
  Loaded<Table> out;
  void* handle = ::dlopen(file_to_open(library).c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    out.why = not_loaded(library, package);
    return out;
  }
  if (!bind_all(handle, out.table)) {
    out.why = not_loaded(library, package);
    ::dlclose(handle);
    return out;
  }
  out.ok = true;
  return out;
}

template <typename Table>
const Table* loaded_table(const Loaded<Table>& loaded, std::string& why) {
  if (loaded.ok) return &loaded.table;
  why = loaded.why;
  return nullptr;
}

}  // namespace

const EvdevLibrary* evdev_library(std::string& why) {
  static const Loaded<EvdevLibrary> loaded = load<EvdevLibrary>(kEvdevLibraryFile, "libevdev2");
  return loaded_table(loaded, why);
}

const EvemuLibrary* evemu_library(std::string& why) {
  static const Loaded<EvemuLibrary> loaded = load<EvemuLibrary>(kEvemuLibraryFile, "libevemu3");
  return loaded_table(loaded, why);
}

}  // namespace host::touch
