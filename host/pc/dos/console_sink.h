// Where the emulated DOS copies what a program writes to its standard
// output (handle 1) and standard error (handle 2), besides the screen.
#pragma once

#include <string_view>

namespace host {

class ConsoleSink {
 public:
  virtual ~ConsoleSink() = default;
  virtual void console_out(int handle, std::string_view bytes) = 0;
};

}  // namespace host
