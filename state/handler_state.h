// What the program keeps for its error handler: which handler is in force
// and the cells under the handler's message box while it is up.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "console/message_box.h"
#include "state/active_routine.h"
#include "state/error_record.h"

namespace panel {
struct Context;
}

namespace errors {

// Decides what becomes of a failing operation; `raised_at` is the line the
// error was raised from, in the innermost routine on the chain.
using Handler = Decision (*)(panel::Context& c, const ErrorRecord& e, Caller raised_at);

// The handler's box has two lines: the message and the DOS error.
inline constexpr std::size_t kErrorBoxLines = 2;

struct HandlerState {
  Handler handler = nullptr;  // none until MYERRORSYS installs one
  std::array<uint8_t, console::message_box_bytes(kErrorBoxLines)> under_box{};
};

}  // namespace errors
