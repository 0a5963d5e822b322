// Where the copy of the programs' console output goes on the host.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "host/pc/dos/console_sink.h"

namespace host {

// Straight to the process's stdout and stderr (headless runs).
class DirectConsoleSink final : public ConsoleSink {
 public:
  void console_out(int handle, std::string_view bytes) override;
};

// Held back while a full-screen display owns the terminal, written out once
// it has been put back, so the user still reads the messages.
class DeferredConsoleSink final : public ConsoleSink {
 public:
  void console_out(int handle, std::string_view bytes) override;
  void flush();

 private:
  std::vector<std::pair<int, std::string>> held_;
};

}  // namespace host
