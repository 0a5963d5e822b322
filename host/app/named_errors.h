// Standard error with the program's name in front of every line, for the
// messages that parts shared with other programs and tools write without
// one (the touch driver's warnings, a script's failures), so that each
// line on stderr says which program wrote it.
#pragma once

#include <ostream>
#include <streambuf>
#include <string>

namespace host {

class NamedLines final : public std::streambuf {
 public:
  NamedLines(std::ostream& to, std::string name) : to_(to), prefix_(std::move(name) + ": ") {}

 protected:
  int overflow(int c) override;
  int sync() override;

 private:
  std::ostream& to_;
  std::string prefix_;
  bool line_start_ = true;
};

// std::cerr with `program` before each line, for the whole run.
std::ostream& named_errors(const std::string& program);

}  // namespace host
