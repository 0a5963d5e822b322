// The window module's entry point (window_module.h): built into
// padconf-window.so with the window frontend, never into a program.
#include <exception>

#include "host/ui/window_frontend.h"
#include "host/ui/window_module.h"

namespace {

bool display_named(std::string& why) { return host::WindowFrontend::display_named(why); }

std::unique_ptr<host::Frontend> make(const host::WindowOptions& options) {
  return std::make_unique<host::WindowFrontend>(options);
}

bool open(host::Frontend& frontend, std::string& why) {
  try {
    frontend.open();
    return true;
  } catch (const std::exception& e) {
    why = e.what();
    return false;
  }
}

constexpr host::WindowModule kModule{PADCONF_WINDOW_BUILD, sizeof(host::WindowOptions), &display_named, &make,
                                     &open};

}  // namespace

extern "C" __attribute__((visibility("default"))) const host::WindowModule* padconf_window_module() {
  return &kModule;
}
