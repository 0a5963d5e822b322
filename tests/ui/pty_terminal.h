// A pseudo-terminal for the terminal frontend: it works on the slave side as
// on a real terminal (raw mode, the window size in cells and pixels), what a
// test types goes in at the master side and what the frontend draws comes
// out there.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>

#include "host/ui/terminal_frontend.h"

namespace ui_test {

// What the other side of a pseudo-terminal has written, read until it has
// been quiet for `quiet_ms`.
inline std::string read_until_quiet(int fd, int quiet_ms) {
  std::string out;
  char buffer[4096];
  pollfd p{fd, POLLIN, 0};
  while (::poll(&p, 1, quiet_ms) > 0 && (p.revents & POLLIN)) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n <= 0) break;
    out.append(buffer, static_cast<size_t>(n));
  }
  return out;
}

class PtyTerminal {
 public:
  PtyTerminal() {
    master_ = posix_openpt(O_RDWR | O_NOCTTY);
    if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0) return;
    slave_ = ::open(ptsname(master_), O_RDWR | O_NOCTTY);
  }
  ~PtyTerminal() {
    if (slave_ >= 0) ::close(slave_);
    if (master_ >= 0) ::close(master_);
  }
  PtyTerminal(const PtyTerminal&) = delete;
  PtyTerminal& operator=(const PtyTerminal&) = delete;

  bool ok() const { return slave_ >= 0; }
  int slave() const { return slave_; }
  // The window's size as the terminal tells it; 0 pixels: it does not say.
  void resize(int cols, int rows, int width_px = 0, int height_px = 0) {
    winsize size{};
    size.ws_col = static_cast<unsigned short>(cols);
    size.ws_row = static_cast<unsigned short>(rows);
    size.ws_xpixel = static_cast<unsigned short>(width_px);
    size.ws_ypixel = static_cast<unsigned short>(height_px);
    ASSERT_EQ(ioctl(slave_, TIOCSWINSZ, &size), 0);
  }
  host::TerminalOptions options() const {
    host::TerminalOptions o;
    o.colours = host::ColourDepth::truecolor;
    o.shapes = host::ShapeSet::unicode;
    o.sound = false;
    o.input_fd = slave_;
    o.output_fd = slave_;
    return o;
  }
  void type(const std::string& bytes) {
    ASSERT_EQ(::write(master_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }
  // Everything drawn since the last call, read until the slave side has
  // been quiet for `quiet_ms`.
  std::string drawn(int quiet_ms = 20) { return read_until_quiet(master_, quiet_ms); }

 private:
  int master_ = -1, slave_ = -1;
};

}  // namespace ui_test
