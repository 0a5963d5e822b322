/*
 * Forwards text to another stream character by character, writing the prefix just before a line's
 * first character; one shared stream, built on first use, wraps std::cerr.
 */
#include "host/app/named_errors.h"

#include <iostream>
#include <memory>

namespace host {

int NamedLines::overflow(int c) {
  if (c == traits_type::eof()) return traits_type::not_eof(c);
  if (line_start_) to_ << prefix_;
  to_.put(static_cast<char>(c));
  line_start_ = c == '\n';
  if (line_start_) to_.flush();
  return c;
}

int NamedLines::sync() {
  to_.flush();
  return 0;
}

std::ostream& named_errors(const std::string& program) {
  static std::unique_ptr<NamedLines> lines;
  static std::unique_ptr<std::ostream> stream;
  // Only the first call's name is used; later calls get the same stream.
  if (!stream) {
    lines = std::make_unique<NamedLines>(std::cerr, program);
    stream = std::make_unique<std::ostream>(lines.get());
  }
  return *stream;
}

}  // namespace host
