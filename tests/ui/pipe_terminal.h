// The terminal frontend's two ends as pipes: what a test types is what the
// user typed, what the frontend draws collects in the other pipe.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>

#include "host/ui/terminal_frontend.h"

namespace ui_test {

class PipeTerminal {
 public:
  PipeTerminal() {
    EXPECT_EQ(pipe(input_), 0);
    EXPECT_EQ(pipe(output_), 0);
    fcntl(output_[0], F_SETFL, O_NONBLOCK);
  }
  ~PipeTerminal() {
    for (const int fd : {input_[0], input_[1], output_[0], output_[1]})
      if (fd >= 0) ::close(fd);
  }
  PipeTerminal(const PipeTerminal&) = delete;
  PipeTerminal& operator=(const PipeTerminal&) = delete;

  host::TerminalOptions options(bool sound = false) const {
    host::TerminalOptions o;
    o.colours = host::ColourDepth::truecolor;
    o.shapes = host::ShapeSet::unicode;  // whatever terminal the tests run in
    o.sound = sound;
    o.input_fd = input_[0];
    o.output_fd = output_[1];
    return o;
  }
  void type(const std::string& bytes) {
    ASSERT_EQ(::write(input_[1], bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }
  // Everything drawn since the last call.
  std::string drawn() {
    std::string out;
    char buffer[4096];
    ssize_t n;
    while ((n = ::read(output_[0], buffer, sizeof buffer)) > 0) out.append(buffer, static_cast<size_t>(n));
    return out;
  }
  // The user's side of the input hangs up.
  void hang_up() {
    ::close(input_[1]);
    input_[1] = -1;
  }

 private:
  int input_[2] = {-1, -1};
  int output_[2] = {-1, -1};
};

}  // namespace ui_test
