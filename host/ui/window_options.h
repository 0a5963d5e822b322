// What the launcher tells the window frontend (window_frontend.h), apart
// from SDL so that programs which never open a window need none of it.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "host/ui/leave_keys.h"

namespace host {

struct WindowOptions {
  std::string program = "padconf";  // the title bar's first word
  bool sound = true;
  // The keys that leave the program after the window is closed.
  LeaveKeys leave;
  // Each picture shown is read back from the window's surface into this PNG (tests).
  std::optional<std::filesystem::path> capture;
  bool stats = false;  // figures on standard error at close
};

}  // namespace host
