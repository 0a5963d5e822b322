#include "host/app/console_sinks.h"

#include <unistd.h>

#include <cstdio>

#include "host/ui/console_text.h"

namespace host {

namespace {

// The bytes as the program wrote them, CR LF line ends included, so that a
// run on the host and one under DOS can be compared byte for byte; on a
// terminal, as the characters they show, so that no byte of a file the
// program prints (the OEM name) works as a terminal command.
void write_host(int handle, std::string_view bytes) {
  std::FILE* out = handle == 2 ? stderr : stdout;
  if (::isatty(::fileno(out))) {
    const std::string shown = console_text_for_terminal(bytes);
    std::fwrite(shown.data(), 1, shown.size(), out);
  } else {
    std::fwrite(bytes.data(), 1, bytes.size(), out);
  }
  std::fflush(out);
}

}  // namespace

void DirectConsoleSink::console_out(int handle, std::string_view bytes) { write_host(handle, bytes); }

void DeferredConsoleSink::console_out(int handle, std::string_view bytes) {
  if (!held_.empty() && held_.back().first == handle)
    held_.back().second.append(bytes);
  else
    held_.emplace_back(handle, std::string(bytes));
}

void DeferredConsoleSink::flush() {
  for (const auto& [handle, bytes] : held_) write_host(handle, bytes);
  held_.clear();
}

}  // namespace host
