// A window module as another build of the programs would make it: the
// entry point is there, but it says another version. The launcher must
// refuse it before it calls anything in it.
#include <memory>
#include <string>

#include "host/ui/window_module.h"

namespace {

bool display_named(std::string& why) {
  why = "the other build's module was called";
  return false;
}

std::unique_ptr<host::Frontend> make(const host::WindowOptions&) { return nullptr; }

bool open(host::Frontend&, std::string& why) {
  why = "the other build's module was called";
  return false;
}

constexpr host::WindowModule kModule{"0.0.1", sizeof(host::WindowOptions), &display_named, &make, &open};

}  // namespace

extern "C" __attribute__((visibility("default"))) const host::WindowModule* padconf_window_module() {
  return &kModule;
}
