#include "host/ui/terminal_guard.h"

#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "tests/ui/pty_terminal.h"

namespace {

using host::TerminalGuard;

constexpr const char* kLeave = "<leave>";

// A pseudo-terminal: the guard works on the slave side, the test reads what
// reached the "screen" from the master side.
class Pty : public ui_test::PtyTerminal {
 public:
  termios settings() const {
    termios t{};
    tcgetattr(slave(), &t);
    return t;
  }

  // Everything the slave side has written so far.
  std::string screen() { return drawn(200); }
};

bool same_settings(const termios& a, const termios& b) {
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_lflag == b.c_lflag && a.c_cflag == b.c_cflag &&
         a.c_cc[VMIN] == b.c_cc[VMIN] && a.c_cc[VSUSP] == b.c_cc[VSUSP] && a.c_cc[VINTR] == b.c_cc[VINTR];
}

TEST(TerminalGuard, RawModeKeepsSignalsAndIsUndone) {
  Pty pty;
  ASSERT_TRUE(pty.ok());
  const termios before = pty.settings();
  {
    TerminalGuard guard(pty.slave(), pty.slave(), kLeave);
    const termios raw = pty.settings();
    EXPECT_EQ(raw.c_lflag & (ICANON | ECHO), 0u);
    EXPECT_NE(raw.c_lflag & ISIG, 0u) << "Ctrl+C must still interrupt";
    EXPECT_EQ(raw.c_iflag & (ICRNL | IXON), 0u);
    EXPECT_EQ(raw.c_oflag & OPOST, 0u);
    EXPECT_EQ(raw.c_cc[VSUSP], _POSIX_VDISABLE);
    EXPECT_EQ(raw.c_cc[VINTR], before.c_cc[VINTR]);

    guard.restore();
    EXPECT_TRUE(same_settings(pty.settings(), before));
    EXPECT_EQ(pty.screen(), kLeave);
    guard.restore();
  }
  EXPECT_EQ(pty.screen(), "") << "restored once only, though restore ran again and the guard was destroyed";
}

TEST(TerminalGuard, DestructorRestores) {
  Pty pty;
  ASSERT_TRUE(pty.ok());
  const termios before = pty.settings();
  { TerminalGuard guard(pty.slave(), pty.slave(), kLeave); }
  EXPECT_TRUE(same_settings(pty.settings(), before));
  EXPECT_EQ(pty.screen(), kLeave);
}

TEST(TerminalGuard, OnlyOneAtATime) {
  Pty pty;
  ASSERT_TRUE(pty.ok());
  TerminalGuard guard(pty.slave(), pty.slave(), kLeave);
  EXPECT_THROW(TerminalGuard(pty.slave(), pty.slave(), kLeave), std::logic_error);
  guard.restore();
  // Once the first has let go, a new one may take over.
  TerminalGuard next(pty.slave(), pty.slave(), "");
}

TEST(TerminalGuard, PipesAreLeftAlone) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  {
    TerminalGuard guard(fds[0], fds[1], kLeave);
  }
  char buffer[16] = {};
  EXPECT_EQ(::read(fds[0], buffer, sizeof buffer), static_cast<ssize_t>(std::string(kLeave).size()));
  ::close(fds[0]);
  ::close(fds[1]);
}

TEST(TerminalGuard, ResizeIsReportedOnce) {
  Pty pty;
  ASSERT_TRUE(pty.ok());
  TerminalGuard guard(pty.slave(), pty.slave(), kLeave);
  TerminalGuard::take_resize();
  EXPECT_FALSE(TerminalGuard::take_resize());
  std::raise(SIGWINCH);
  EXPECT_TRUE(TerminalGuard::take_resize());
  EXPECT_FALSE(TerminalGuard::take_resize());
}

// A child takes over the terminal and is then ended without unwinding; the
// terminal must be back as it was and the child must end as it would have.
TEST(TerminalGuard, EndingsWithoutUnwindingRestoreTheTerminal) {
  const struct {
    const char* what;
    int signal;  // 0: the child calls exit()
  } cases[] = {
      {"SIGINT", SIGINT}, {"SIGTERM", SIGTERM}, {"SIGHUP", SIGHUP}, {"SIGQUIT", SIGQUIT}, {"exit()", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Pty pty;
    ASSERT_TRUE(pty.ok());
    const termios before = pty.settings();
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // Core dumps of the SIGQUIT case are of no use here.
      signal(SIGQUIT, SIG_DFL);
      new TerminalGuard(pty.slave(), pty.slave(), kLeave);  // never destroyed, on purpose
      if (c.signal != 0) {
        std::raise(c.signal);
        _exit(99);  // the signal did not end the process
      }
      std::exit(7);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    if (c.signal != 0) {
      ASSERT_TRUE(WIFSIGNALED(status)) << "status " << status;
      EXPECT_EQ(WTERMSIG(status), c.signal);
    } else {
      ASSERT_TRUE(WIFEXITED(status));
      EXPECT_EQ(WEXITSTATUS(status), 7);
    }
    EXPECT_TRUE(same_settings(pty.settings(), before));
    EXPECT_EQ(pty.screen(), kLeave);
  }
}

}  // namespace
